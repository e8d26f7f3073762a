#pragma once
// The glow of pickups and small visual helpers of the runner's effects: a particle speed matcher
// and a sideways-smoothed follower (the sprint effects' particle group switch is the run's own,
// src/run/PaticlesHelper.h). None of them changes game state. The power-up sound and flash of
// PickupParticles live here too.

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

class Glow : public engine::Component {
  ENGINE_COMPONENT(Glow)

 public:
  engine::Ref<engine::Renderer> meshRenderer;
  engine::Ref<engine::Animation> anim;
  engine::Ref<engine::Renderer> glowstar5;
  // The material glowstar5 takes when the glow shows (a resource path).
  std::string glowmaterial;

  template <class A>
  void Fields(A& a) {
    a("meshRenderer", meshRenderer);
    a("anim", anim);
    a("glowmaterial", glowmaterial);
    a("glowstar5", glowstar5);
  }

  // Coins have no glow on low-end devices.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void SetVisible(bool v);
};

class SetParticleZVelo : public engine::Component {
  ENGINE_COMPONENT(SetParticleZVelo)

 public:
  float _speedMultiplier = 1;

  template <class A>
  void Fields(A& a) {
    a("_speedMultiplier", _speedMultiplier);
  }

  void Awake() override;
  void Update() override;

 private:
  engine::Ref<engine::ParticleSystem> particleSystem_;
};

class ParticleFollow : public engine::Component {
  ENGINE_COMPONENT(ParticleFollow)

 public:
  engine::Ref<engine::Transform> Target;
  float TweenTime = 0.1f;
  float tweenVelocity = 0;

  template <class A>
  void Fields(A& a) {
    a("Target", Target);
    a("TweenTime", TweenTime);
  }

  void Awake() override;
  void OnEnable() override { tweenVelocity = 0; }
  void OnDisable() override { tweenVelocity = 0; }
  void LateUpdate() override;
};
