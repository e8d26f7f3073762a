/*
 * Four entry points fill in a default range of 0 to 1 and choose a clock, then hand over to one
 * coroutine that does the timing, interpolation and closing calls.
 */
#include "src/app/myTween.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"

std::function<void()> myTween::complete;

namespace {
// Parameters are taken by value so the coroutine frame owns them across each suspension; a
// reference could dangle.
engine::Routine Run(float duration, float startValue, float endValue, myTween::Callback callback,
                    bool realTime) {
  auto clock = [realTime] {
    return realTime ? engine::Time::RealtimeSinceStartup() : engine::Time::GameTime();
  };
  double t0 = clock();
  double end = t0 + duration;
  // The fraction is t * f1 - f0: with t0 = 10 and duration 2, t = 11 gives 5.5 - 5 = 0.5.
  double f1 = duration > 0 ? 1.0 / duration : 0.0;
  double f0 = duration > 0 ? t0 / duration : 0.0;
  while (true) {
    double t = clock();
    if (t < end) {
      float fraction = engine::Mathf::Clamp01(static_cast<float>(t * f1 - f0));
      if (callback) callback(engine::Mathf::LerpUnclamped(startValue, endValue, fraction));
      co_await engine::NextFrame();
    } else {
      // A zero or negative duration lands here on the first pass, so the callback runs just once.
      if (callback) callback(endValue);
      if (!realTime && myTween::complete) myTween::complete();
      co_return;
    }
  }
}
}  // namespace

engine::Routine myTween::To(float duration, Callback callback) {
  return To(duration, 0.0f, 1.0f, std::move(callback));
}

engine::Routine myTween::To(float duration, float startValue, float endValue, Callback callback) {
  return Run(duration, startValue, endValue, std::move(callback), false);
}

engine::Routine myTween::RealtimeTo(float duration, float startValue, float endValue,
                                    Callback callback) {
  return Run(duration, startValue, endValue, std::move(callback), true);
}

engine::Routine myTween::ToReal(float duration, Callback callback) {
  return RealtimeTo(duration, 0.0f, 1.0f, std::move(callback));
}
