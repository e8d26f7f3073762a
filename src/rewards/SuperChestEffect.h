#pragma once
// The glow and sparkle of a super chest: the glow fades in or out over two seconds from where
// it stands, the sparkles play while it is on.

#include <memory>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

class SuperChestEffect : public engine::Component {
  ENGINE_COMPONENT(SuperChestEffect)

 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
  std::vector<engine::Ref<engine::Renderer>> glowRenderers;
  float _glowAniFactor = 0;
  std::vector<engine::Color> _glowBaseColors;
  std::vector<std::shared_ptr<engine::Material>> _glowMaterials;
  bool _glowShouldBeOn = false;

  template <class A>
  void Fields(A& a) {
    a("particleSystems", particleSystems);
    a("glowRenderers", glowRenderers);
  }

  bool isRendering() const { return isRendering_; }
  // The glow's brightness for a fade factor: 0 at 0, 1 at 1, eased.
  static float GlowCurve(float factor);

  void Start() override;
  void Update() override;
  void StartEffect();
  void StopEffect();
  void FastForwardEffect(int seconds);
  void SetVisible(bool visible);

 private:
  void ApplyFactor();
  bool isRendering_ = false;
};
