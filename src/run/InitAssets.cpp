/*
 * Keeps copies of the configured materials and puts them on renderers in place of the sources.
 * Awake fills a map from source pointer to copy; a set marks the sources that get a new copy per
 * use, while the others share the one in the map. Awake has to run before Start tints the gold and
 * before renderers are handed in, because an empty map replaces nothing.
 */
#include "src/run/InitAssets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleMaterial.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "src/common/Shaders.h"
#include "src/run/GameCamera.h"

ENGINE_DEFINE_COMPONENT(InitAssets)

InitAssets* InitAssets::Instance() {
  if (InitAssets* a = engine::FindObjectOfType<InitAssets>()) return a;
  engine::Log::Error("Could not find ThemeAssets instance.");
  return nullptr;
}

void InitAssets::AddPerUse(const std::string& path) {
  auto m = engine::Material::Load(path);
  if (!m) return;
  // The set and the map are keyed by raw pointer, so the source must stay alive: a freed address
  // could be reused and match the wrong entry.
  sources_.push_back(m);
  dynamicCloneMaterialsSet.insert(m.get());
  original2CloneMaterials[m.get()] = m->Copy();
}

void InitAssets::Awake() {
  cameraCulling = engine::FindObjectOfType<CameraCulling>();
  for (const auto& p : cloneMaterialList) AddPerUse(p);
  if (!glowGold.empty()) {
    glowGoldSource_ = engine::Material::Load(glowGold);
    // An entry made from cloneMaterialList is kept. Otherwise the gold is added without the
    // per-use mark, so its users share the copy that Start tints.
    if (glowGoldSource_ && !original2CloneMaterials.count(glowGoldSource_.get())) {
      sources_.push_back(glowGoldSource_);
      original2CloneMaterials[glowGoldSource_.get()] = glowGoldSource_->Copy();
    }
  }
  for (const auto& p : chestBoxes) AddPerUse(p);
  engine::Shader::SetGlobalFloat(Shaders::Instance().Factor, 1);
}

std::shared_ptr<engine::Material> InitAssets::GlowGoldCopy() const {
  if (!glowGoldSource_) return nullptr;
  auto it = original2CloneMaterials.find(glowGoldSource_.get());
  return it == original2CloneMaterials.end() ? nullptr : it->second;
}

void InitAssets::Start() {
  if (auto gold = GlowGoldCopy()) {
    gold->SetColor(Shaders::Instance().MainColor, glowGoldColor);
    gold->SetFloat(Shaders::Instance().Falloff, glowGoldFalloff);
    if (!cameraCulling) cameraCulling = engine::FindObjectOfType<CameraCulling>();
    if (CameraCulling* c = cameraCulling.Get()) c->TransparentFXCullingDistance(glowGoldFalloff);
  }
  engine::Resources::UnloadUnusedAssets();
}

std::shared_ptr<engine::Material> InitAssets::CloneDynmaicMaterial(const engine::Material* m) {
  auto copy = m->Copy();
  copy->name = "clone_" + m->name;
  return copy;
}

std::shared_ptr<engine::Material> InitAssets::CloneMaterial(const engine::Material* m) {
  if (!m) return nullptr;
  // Checked first because per-use materials are in the map too; the other order would give all
  // their users one copy.
  if (dynamicCloneMaterialsSet.count(m)) return CloneDynmaicMaterial(m);
  auto it = original2CloneMaterials.find(m);
  return it == original2CloneMaterials.end() ? nullptr : it->second;
}

void InitAssets::NotifyInitMaterials(const std::vector<engine::Renderer*>& renderers) {
  for (engine::Renderer* r : renderers) {
    if (!r) continue;
    auto mats = r->sharedMaterials();
    for (auto& slot : mats)
      if (slot && original2CloneMaterials.count(slot.get())) slot = CloneMaterial(slot.get());
    // The old per-use copies go with the list they were in.
    r->SetSharedMaterials(std::move(mats));
  }
}

namespace {

// The clip's top and bottom in the drawing's -1..1 heights.
void ClipHeights(engine::Vector4 clip, float activeHeight, float& up, float& down) {
  // The edges are centre y plus or minus half the height, over half the active height. With y 100,
  // height 400 and active height 800, up is 600 / 800 = 0.75 and down is -200 / 800 = -0.25.
  up = (clip.w + 2 * clip.y) / activeHeight;
  down = (2 * clip.y - clip.w) / activeHeight;
}

}  // namespace

void InitAssets::SetChestBox(const std::vector<engine::ParticleSystem*>& systems,
                             engine::Vector4 clip, float activeHeight) {
  // ClipHeights divides by this height.
  if (activeHeight == 0) return;
  float up = 0, down = 0;
  ClipHeights(clip, activeHeight, up, down);
  for (engine::ParticleSystem* ps : systems) {
    if (!ps) continue;
    std::shared_ptr<engine::Material> m = engine::ParticleMaterialInstance(*ps);
    if (!m) continue;
    m->SetFloat(Shaders::Instance().ClipUp, up);
    m->SetFloat(Shaders::Instance().ClipDown, down);
  }
}

void InitAssets::SetChestBox(const std::vector<engine::Renderer*>& renderers, engine::Vector4 clip,
                             float activeHeight) {
  if (activeHeight == 0) return;
  float up = 0, down = 0;
  ClipHeights(clip, activeHeight, up, down);
  for (engine::Renderer* r : renderers) {
    if (!r) continue;
    std::shared_ptr<engine::Material> m = r->sharedMaterial();
    if (!m) continue;
    // Only a source is swapped. On later calls the renderer already holds its copy, which is not a
    // key in the map, so that copy is updated instead of cloned again.
    if (original2CloneMaterials.count(m.get())) m = CloneMaterial(m.get());
    if (!m) continue;
    m->SetFloat(Shaders::Instance().ClipUp, up);
    m->SetFloat(Shaders::Instance().ClipDown, down);
    r->SetSharedMaterial(m);
  }
}
