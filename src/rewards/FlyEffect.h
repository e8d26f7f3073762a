#pragma once
// A particle and trail effect that flies in a straight line between two points of its parent
// (game time), carrying a reward to where it is counted.

#include <functional>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class FlyEffect : public engine::Component {
  ENGINE_COMPONENT(FlyEffect)

 public:
  std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
  // The trails: objects shown while flying, hidden otherwise.
  std::vector<engine::Ref<engine::GameObject>> trailRenderers;
  engine::Vector2 start, end;
  float duration = 0.6f;

  template <class A>
  void Fields(A& a) {
    a("particleSystems", particleSystems);
    a("trailRenderers", trailRenderers);
  }

  void Awake() override;
  // Plays the effect from start to end over `seconds`, then stops it and calls `action`.
  void Flying(engine::Vector2 from, engine::Vector2 to, float seconds, std::function<void()> action);
  void Fly();
  void End();
  bool flying() const { return flying_; }

 private:
  engine::Routine FlyRoutine();
  std::function<void()> action_;
  bool flying_ = false;
};
