#pragma once
// Value tweens: routines that feed a callback every frame with a value moving linearly from a
// start to an end value. The first callback comes at once with the start value, the last is
// exactly the end value. The caller runs the routine on its own object.

#include <functional>

#include "engine/core/Routine.h"

class myTween {
 public:
  using Callback = std::function<void(float)>;
  // Invoked after the last value of every game-time tween.
  static std::function<void()> complete;

  static engine::Routine To(float duration, Callback callback);
  static engine::Routine To(float duration, float startValue, float endValue, Callback callback);
  static engine::Routine RealtimeTo(float duration, float startValue, float endValue,
                                    Callback callback);
  static engine::Routine ToReal(float duration, Callback callback);
};
