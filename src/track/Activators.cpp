/*
 * Switches the meshes, animations, particles and sounds of an object on and off through pairs of
 * OnActivate and OnDeactivate. Awake gathers what a component controls where needed and ends by
 * deactivating it, so it starts switched off. The mesh components also build a record per renderer
 * with its opaque and fade materials; the record is registered with RendererActivatorManager on
 * activation and taken out again on deactivation or destruction. Activation puts on the fade
 * materials, and deactivation restores the opaque ones.
 */
#include "src/track/Activators.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/track/RendererActivatorManager.h"
#include "src/track/TrackController.h"
#include "src/track/TrackHooks.h"

ENGINE_DEFINE_COMPONENT(RendererActivator)
ENGINE_DEFINE_COMPONENT(RenderersActivator)
ENGINE_DEFINE_COMPONENT(AnimationActivator)
ENGINE_DEFINE_COMPONENT(AnimationsActivator)
ENGINE_DEFINE_COMPONENT(ParticleActivator)
ENGINE_DEFINE_COMPONENT(SoundActivator)
ENGINE_DEFINE_COMPONENT(GuangQiaoController)
using engine::Vector3;

// Each list holds one entry per material slot, in the renderer's order, since the whole set is
// replaced at once.
void RendererToMaterials::SetMaterials(bool usingOpaque) {
  if (engine::MeshRenderer* r = renderer.Get())
    r->SetSharedMaterials(usingOpaque ? opaqueMaterial : fadeoutMaterial);
}

namespace {

// The opaque and fade variants of every slot, by the material's name without "_fadeout". A key
// the track controller does not know keeps the renderer's own material for both (logged once).
std::shared_ptr<RendererToMaterials> MakeRecord(engine::MeshRenderer* r, engine::Transform* frame,
                                                bool skipEmpty) {
  auto rec = std::make_shared<RendererToMaterials>();
  rec->renderer = r;
  r->castShadows = false;
  r->receiveShadows = false;
  TrackController* tc = TrackController::Instance();
  for (const auto& m : r->sharedMaterials()) {
    // Empty entries are kept so that later slots do not shift. Without skipEmpty, an empty slot is
    // looked up under an empty name.
    if (!m && skipEmpty) {
      rec->opaqueMaterial.push_back(nullptr);
      rec->fadeoutMaterial.push_back(nullptr);
      continue;
    }
    std::string key = m ? m->name : std::string();
    // 8 is the length of "_fadeout": "road_fadeout" becomes "road", and the loop also removes
    // repeats, so a renderer already wearing a fade material is looked up under the same key as an
    // opaque one.
    for (size_t at; (at = key.find("_fadeout")) != std::string::npos;) key.erase(at, 8);
    std::shared_ptr<engine::Material> opaque = tc ? tc->GetMaterial(true, key) : nullptr;
    std::shared_ptr<engine::Material> fade = tc ? tc->GetMaterial(false, key) : nullptr;
    if (!opaque || !fade) {
      // Static, so one message is logged for all renderers, naming the first key that failed.
      static bool logged = false;
      if (!logged)
        engine::Log::Info("No fade materials for '" + key + "'; the renderer keeps its own", r);
      logged = true;
    }
    // Each variant falls back separately, so a key with only an opaque material keeps the
    // renderer's own in the fade list.
    rec->opaqueMaterial.push_back(opaque ? opaque : m);
    rec->fadeoutMaterial.push_back(fade ? fade : m);
  }
  // The world box's centre in the activator's frame; its size turned by the frame's rotation.
  engine::Bounds wb = r->bounds();
  Vector3 c = frame->InverseTransformPoint(wb.center);
  Vector3 s = frame->Rotation() * wb.Size();
  rec->Bounds = engine::Bounds(c, s);
  return rec;
}

}  // namespace

// ---------------------------------------------------------------- one renderer

void RendererActivator::Awake() {
  // Without a renderer, bound_ is not set here and both switches return early; they rely on it
  // because rendererToMaterial is filled only below.
  engine::MeshRenderer* r = GetComponent<engine::MeshRenderer>();
  if (!r) return;
  BaseO::Awake();
  bound_ = true;
  rendererToMaterial = MakeRecord(r, transform(), false);
  OnDeactivate();
}

void RendererActivator::OnDestroy() {
  if (rendererToMaterial)
    if (auto* m = RendererActivatorManager::Existing())
      m->RemoveRendererActivator(rendererToMaterial);
}

void RendererActivator::OnActivate() {
  if (!bound_) return;
  if (auto* r = rendererToMaterial->renderer.Get()) r->SetEnabled(true);
  usingOpaque = false;
  RendererActivatorManager::Instance()->AddRendererActivator(rendererToMaterial);
  rendererToMaterial->SetMaterials(false);
}

// usingOpaque records which set is on, so a repeated deactivation does not assign the materials
// again. Existing may give none, hence the test.
void RendererActivator::OnDeactivate() {
  if (!bound_) return;
  if (auto* r = rendererToMaterial->renderer.Get()) r->SetEnabled(false);
  if (!usingOpaque) {
    usingOpaque = true;
    rendererToMaterial->SetMaterials(true);
  }
  if (auto* m = RendererActivatorManager::Existing())
    m->RemoveRendererActivator(rendererToMaterial);
}

// ---------------------------------------------------------------- every renderer below

void RenderersActivator::Awake() {
  std::vector<engine::MeshRenderer*> rs;
  // Taken before OnDeactivate disables the renderers. One that was already disabled is left out,
  // so activation will not switch it on.
  for (engine::MeshRenderer* r : GetComponentsInChildren<engine::MeshRenderer>(false))
    if (r->enabled()) rs.push_back(r);
  // With no enabled renderer the particles are not gathered either, and the component does nothing
  // when switched.
  if (rs.empty()) return;
  BaseO::Awake();
  bound_ = true;
  for (engine::MeshRenderer* r : rs) rendererToMaterials.push_back(MakeRecord(r, transform(), true));
  for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>(false))
    particles.emplace_back(p);
  OnDeactivate();
}

void RenderersActivator::OnDestroy() {
  if (auto* m = RendererActivatorManager::Existing())
    for (const auto& rec : rendererToMaterials) m->RemoveRendererActivator(rec);
}

void RenderersActivator::SetMaterials() {
  for (const auto& rec : rendererToMaterials) rec->SetMaterials(usingOpaque);
}

void RenderersActivator::OnActivate() {
  if (!bound_) return;
  RendererActivatorManager* m = RendererActivatorManager::Instance();
  for (const auto& rec : rendererToMaterials) {
    if (auto* r = rec->renderer.Get()) r->SetEnabled(true);
    m->AddRendererActivator(rec);
  }
  for (const auto& p : particles)
    if (p) p->Play();
  // Must come before SetMaterials, which reads it to choose the set.
  usingOpaque = false;
  SetMaterials();
}

void RenderersActivator::OnDeactivate() {
  if (!bound_) return;
  auto* m = RendererActivatorManager::Existing();
  for (const auto& rec : rendererToMaterials) {
    if (auto* r = rec->renderer.Get()) r->SetEnabled(false);
    if (m) m->RemoveRendererActivator(rec);
  }
  if (!usingOpaque) {
    usingOpaque = true;
    SetMaterials();
  }
  for (const auto& p : particles)
    if (p) p->Stop();
}

// ---------------------------------------------------------------- clips, particles, sound

void AnimationActivator::Awake() {
  // Fetched before OnDeactivate, which stops and disables it.
  anim = GetComponent<engine::Animation>();
  BaseO::Awake();
  OnDeactivate();
}

void AnimationActivator::OnActivate() {
  engine::Animation* a = anim.Get();
  if (!a) return;
  a->SetEnabled(true);
  // Applied on each activation, so a changed animspeed takes effect the next time.
  for (engine::AnimationState* s : a->States()) s->speed = animspeed;
  a->Play();
}

void AnimationActivator::OnDeactivate() {
  if (engine::Animation* a = anim.Get()) {
    a->Stop();
    a->SetEnabled(false);
  }
}

void AnimationsActivator::Awake() {
  for (engine::Animation* a : GetComponentsInChildren<engine::Animation>(false))
    animations.emplace_back(a);
  BaseO::Awake();
  OnDeactivate();
}

void AnimationsActivator::OnActivate() {
  for (const auto& ref : animations)
    if (engine::Animation* a = ref.Get()) {
      a->SetEnabled(true);
      a->Play();
    }
}

void AnimationsActivator::OnDeactivate() {
  for (const auto& ref : animations)
    if (engine::Animation* a = ref.Get()) {
      a->Stop();
      a->SetEnabled(false);
    }
}

void ParticleActivator::Awake() {
  BaseO::Awake();
  // A system assigned beforehand is kept; otherwise the one on this object is used.
  if (!ps) ps = GetComponent<engine::ParticleSystem>();
  OnDeactivate();
}

void ParticleActivator::OnActivate() {
  if (engine::ParticleSystem* p = ps.Get()) p->Play();
}

void ParticleActivator::OnDeactivate() {
  if (engine::ParticleSystem* p = ps.Get()) p->Stop();
}

void SoundActivator::Awake() {
  BaseO::Awake();
  if (clipInfo.Clip) {
    // The assigned source comes first, then one on this object, then a newly added one. Without a
    // clip in clipInfo no source is set up here.
    engine::AudioSource* s = source.Get();
    if (!s) s = GetComponent<engine::AudioSource>();
    if (!s) s = gameObject()->AddComponent<engine::AudioSource>();
    source = s;
    s->minDistance = 0;
    s->maxDistance = 200;
    s->playOnAwake = false;
    s->spatialBlend = 1;
    s->rolloffMode = clipInfo.Rollof;
    s->loop = true;
    s->clip = clipInfo.Clip;
    // Drawn once here, so a source keeps its volume and pitch through later activations.
    s->volume = engine::Random::Range(clipInfo.minVolume, clipInfo.maxVolume);
    s->pitch = engine::Random::Range(clipInfo.minPitch, clipInfo.maxPitch);
  }
  OnDeactivate();
}

void SoundActivator::OnActivate() {
  engine::AudioSource* s = source.Get();
  if (!s || !s->clip) return;
  TrackHooks& hooks = TrackHooks::Instance();
  // An unset soundWorld hook allows the sound; a set one must return true.
  if (!hooks.soundWorld || hooks.soundWorld()) s->Play();
}

void SoundActivator::OnDeactivate() {
  if (engine::AudioSource* s = source.Get()) s->Stop();
}

void GuangQiaoController::Awake() {
  BaseO::Awake();
  OnDeactivate();
}

void GuangQiaoController::OnActivate() {
  engine::Animation* a = anim.Get();
  // The preference is read at each activation and counts as 0 when missing: 4 still plays, 5 does
  // not.
  if (!a || engine::Prefs::GetInt("SideCount", 0) > 4) return;
  a->gameObject()->SetActive(true);
  a->Play();
}

// What is switched off is the animation's object, so OnActivate must switch that on again before
// Play.
void GuangQiaoController::OnDeactivate() {
  if (engine::Animation* a = anim.Get()) {
    a->Stop();
    a->gameObject()->SetActive(false);
  }
}
