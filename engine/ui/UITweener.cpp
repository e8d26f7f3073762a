/*
 * Advances a factor between 0 and 1 each frame and hands the eased value to the subclass through
 * OnUpdate. Update moves factor_ by AmountPerDelta, wraps or reflects it by style, and calls
 * Sample, which applies easing and curve. Direction lives in the sign of amountPerDelta_, while
 * started_ decides whether the next Update begins the delay anew.
 */
#include "engine/ui/UITweener.h"

#include <cmath>

#include "engine/core/Time.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UITweener)

UITweener* UITweener::current = nullptr;

namespace {
// Four parabolas that meet at their ends; the last reaches 1 at v = 1, as 7.5625 * 0.04545² +
// 0.984375 = 1.
float BounceLogic(float v) {
  if (v < 0.363636f) return 7.5625f * v * v;
  if (v < 0.727272f) {
    v -= 0.545454f;
    return 7.5625f * v * v + 0.75f;
  }
  if (v < 0.909090f) {
    v -= 0.818181f;
    return 7.5625f * v * v + 0.9375f;
  }
  v -= 0.9545454f;
  return 7.5625f * v * v + 0.984375f;
}
}  // namespace

float UITweener::AmountPerDelta() const {
  float size = duration > 0 ? 1.0f / duration : 1000.0f;
  return amountPerDelta_ < 0 ? -size : size;
}

void UITweener::Update() {
  float delta = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  double time = ignoreTimeScale ? Time::UnscaledTime() : Time::GameTime();
  if (!started_) {
    started_ = true;
    startTime_ = time + delay;
    // The frame that starts the tween shows its first value.
    delta = 0;
  }
  if (time < startTime_) return;
  float step = AmountPerDelta();
  // With no duration the factor moves a whole unit at once, whatever the frame time, so a Once
  // tween finishes in its first Update after the delay.
  factor_ += duration > 0 ? step * delta : (step > 0 ? 1.0f : -1.0f);
  if (style == Style::Loop) {
    // Keeps the overshoot so the loop's pace stays even: 1.25 becomes 0.25, and in reverse -0.25
    // becomes 0.75.
    if (factor_ > 1) factor_ -= std::floor(factor_);
    if (factor_ < 0) factor_ -= std::floor(factor_);
  } else if (style == Style::PingPong) {
    if (factor_ > 1) {
      // Reflects the overshoot at the end, 1.2 becoming 0.8, and the sign change sends later
      // frames back.
      factor_ = 1 - (factor_ - std::floor(factor_));
      amountPerDelta_ = -std::fabs(amountPerDelta_);
    } else if (factor_ < 0) {
      factor_ = -factor_;
      factor_ -= std::floor(factor_);
      amountPerDelta_ = std::fabs(amountPerDelta_);
    }
  }
  if (style == Style::Once && (duration <= 0 || factor_ > 1 || factor_ < 0)) {
    factor_ = Mathf::Clamp01(factor_);
    Sample(factor_, true);
    // Disabled before the callbacks run, so one that calls Play can start the tween again and have
    // it stay enabled.
    SetEnabled(false);
    UITweener* before = current;
    current = this;
    onFinished.Execute();
    current = before;
  } else {
    Sample(factor_, false);
  }
}

void UITweener::Sample(float factor, bool isFinished) {
  float v = Mathf::Clamp01(factor);
  switch (method) {
    case Method::Linear:
      break;
    case Method::EaseIn:
      v = 1 - std::sin(0.5f * Mathf::PI * (1 - v));
      break;
    case Method::EaseOut:
      v = std::sin(0.5f * Mathf::PI * v);
      break;
    case Method::EaseInOut:
      // Slow at both ends and unchanged at 0, 0.5 and 1; for example 0.25 gives 0.25 - 0.159 =
      // 0.091.
      v = v - std::sin(2 * Mathf::PI * v) / (2 * Mathf::PI);
      break;
    case Method::BounceIn:
      v = 1 - BounceLogic(1 - v);
      break;
    case Method::BounceOut:
      v = BounceLogic(v);
      break;
  }
  if (animationCurve.length() > 0) v = animationCurve.Evaluate(v);
  OnUpdate(v, isFinished);
}

void UITweener::Play(bool forward) {
  amountPerDelta_ = forward ? std::fabs(amountPerDelta_) : -std::fabs(amountPerDelta_);
  // Zero has no sign to carry the direction and would read as forward.
  if (amountPerDelta_ == 0) amountPerDelta_ = forward ? 1 : -1;
  if (!enabled()) {
    // Only a disabled tween waits out its delay again; a running one turns round where it is. The
    // factor is kept in both cases.
    started_ = false;
    SetEnabled(true);
  }
}

void UITweener::Toggle() {
  // At factor 0 there is nothing to run back through, so the tween goes forward whatever its
  // direction was.
  if (factor_ > 0)
    amountPerDelta_ = -AmountPerDelta();
  else
    amountPerDelta_ = std::fabs(AmountPerDelta());
  if (!enabled()) {
    started_ = false;
    SetEnabled(true);
  }
}

void UITweener::ResetToBeginning() {
  started_ = false;
  // In reverse the run begins at 1. Sampling at once shows that value without waiting for an
  // Update.
  factor_ = amountPerDelta_ < 0 ? 1.0f : 0.0f;
  Sample(factor_, false);
}

void UITweener::StopAndResetToStart() {
  amountPerDelta_ = std::fabs(amountPerDelta_);
  if (amountPerDelta_ == 0) amountPerDelta_ = 1;
  started_ = false;
  factor_ = 0;
  Sample(0, false);
  SetEnabled(false);
}

}  // namespace engine::ui
