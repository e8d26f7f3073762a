#pragma once
// The theme-material service: gives scene objects, coins and chest models their own copies of
// shared materials (one shared copy each, or a fresh copy per use), tunes the glowing gold and
// clips 3D chest models to a scrolling panel. Materials are named by resource path.

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Material;
class ParticleSystem;
class Renderer;
}  // namespace engine
class CameraCulling;

class InitAssets : public engine::Component {
  ENGINE_COMPONENT(InitAssets)

 public:
  // The scene's service; logs "Could not find ThemeAssets instance." and answers null when
  // there is none.
  static InitAssets* Instance();

  std::string glowGold;
  engine::Color glowGoldColor = engine::Color::White();
  float glowGoldFalloff = 200;
  std::vector<std::string> cloneMaterialList, chestBoxes;
  engine::Ref<CameraCulling> cameraCulling;

  std::unordered_set<const engine::Material*> dynamicCloneMaterialsSet;
  std::unordered_map<const engine::Material*, std::shared_ptr<engine::Material>>
      original2CloneMaterials;

  template <class A>
  void Fields(A& a) {
    a("glowGold", glowGold);
    a("glowGoldColor", glowGoldColor);
    a("glowGoldFalloff", glowGoldFalloff);
    a("cloneMaterialList", cloneMaterialList);
    a("chestBoxes", chestBoxes);
  }

  void Awake() override;
  void Start() override;

  // The copy for one use: a fresh one for a per-use material, else the shared copy, else null.
  std::shared_ptr<engine::Material> CloneMaterial(const engine::Material* m);
  std::shared_ptr<engine::Material> CloneDynmaicMaterial(const engine::Material* m);
  void NotifyInitMaterials(const std::vector<engine::Renderer*>& renderers);
  // Clip range (centre x, centre y, width, height) of a panel in UI units of that active height.
  void SetChestBox(const std::vector<engine::Renderer*>& renderers, engine::Vector4 clip,
                   float activeHeight);
  // The same clip for particle effects: each draws with its own material copy, so the clip
  // reaches no other system sharing the material.
  void SetChestBox(const std::vector<engine::ParticleSystem*>& systems, engine::Vector4 clip,
                   float activeHeight);

  // The shared copy of the glowing gold, when there is one.
  std::shared_ptr<engine::Material> GlowGoldCopy() const;

 private:
  void AddPerUse(const std::string& path);
  // Keeps the managed sources loaded for as long as the service lives.
  std::vector<std::shared_ptr<engine::Material>> sources_;
  std::shared_ptr<engine::Material> glowGoldSource_;
};
