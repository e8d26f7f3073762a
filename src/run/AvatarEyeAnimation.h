#pragma once
// The blink of a menu avatar: a closed-eye mesh shown for a moment after a random wait.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Renderer.h"

namespace engine {
class Material;
class RandomSource;
}  // namespace engine

// The menu avatars draw their blinks and idles from a source of their own, so that how long a
// player stays on a menu never changes the seeded course of the runs.
engine::RandomSource& AvatarRandom();

class AvatarEyeAnimation : public engine::Component {
  ENGINE_COMPONENT(AvatarEyeAnimation)

 public:
  bool animating = false;
  engine::Ref<engine::Renderer> closedEyes;
  float blinkTime = 0.1f;
  float blinkWaitTimeMax = 5.7f;
  float blinkWaitTimeMin = 0.6f;
  // Game time (seconds since start) at which the blink starts and ends.
  double waitForBlinkEndTime = 0, blinkEndTime = 0;

  template <class A>
  void Fields(A& a) {
    a("closedEyes", closedEyes);
    a("blinkTime", blinkTime);
    a("blinkWaitTimeMax", blinkWaitTimeMax);
    a("blinkWaitTimeMin", blinkWaitTimeMin);
  }

  // The first blink comes after a random wait from now; each blink schedules the next.
  void StartAnimatingEyes();
  void StopAnimatingEyes();
  bool IsAnimating() const { return animating; }
  void ForceBlink();
  // The closed eyes take the skin's material.
  void ChangeMat(const std::shared_ptr<engine::Material>& material);

  void Update() override;
  void OnDisable() override;

 private:
  void ShowClosed(bool shown);
  void Schedule(double from);
};
