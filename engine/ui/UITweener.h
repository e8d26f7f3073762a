#pragma once
// Base of the tweens: a factor runs from 0 to 1 (forward) or back (reverse) over `duration`
// seconds after `delay`, eased by `method` and then mapped through `animationCurve` when that
// has keys, in real time (ignoreTimeScale, so it runs while the game is paused) or game time.
//
// Once: the tween stops at the end, disables itself and runs onFinished (one-shot entries run
// exactly once per finish). Loop starts over; PingPong turns round at each end.
// A tween component that is enabled plays; Play enables it.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UICallback.h"

namespace engine::ui {

class UITweener : public Component {
  ENGINE_COMPONENT(UITweener)

 public:
  ENGINE_NESTED_ENUM(Method, int, Linear, EaseIn, EaseOut, EaseInOut, BounceIn, BounceOut)
  ENGINE_NESTED_ENUM(Style, int, Once, Loop, PingPong)
  enum class Direction { Reverse = -1, Toggle = 0, Forward = 1 };

  Method method = Method::Linear;
  Style style = Style::Once;
  AnimationCurve animationCurve;  // no keys: the eased factor as it is
  bool ignoreTimeScale = true;
  float delay = 0;
  float duration = 1;
  int tweenGroup = 0;

  template <class A>
  void Fields(A& a) {
    a("method", method);
    a("style", style);
    a("animationCurve", animationCurve);
    a("ignoreTimeScale", ignoreTimeScale);
    a("delay", delay);
    a("duration", duration);
    a("tweenGroup", tweenGroup);
  }

  UICallbackList onFinished;
  // The tween whose finished callbacks are running.
  static UITweener* current;

  float tweenFactor() const { return factor_; }
  void SetTweenFactor(float f) { factor_ = Mathf::Clamp01(f); }
  Direction direction() const {
    return amountPerDelta_ < 0 ? Direction::Reverse : Direction::Forward;
  }

  void Update() override;
  // Applies the value at a factor (0..1) at once.
  void Sample(float factor, bool isFinished);

  void Play(bool forward);
  void PlayForward() { Play(true); }
  void PlayReverse() { Play(false); }
  // Reverses the direction and plays.
  void Toggle();
  // Back to the start of the current direction (the from value forward, the to value in
  // reverse), to play again from there.
  void ResetToBeginning();
  // Stopped and disabled at the from value, facing forward.
  void StopAndResetToStart();

  virtual void SetStartToCurrentValue() {}
  virtual void SetEndToCurrentValue() {}

  // Adds (or finds) a tween of type T on the object and plays it from the start.
  template <class T>
  static T* Begin(GameObject* go, float duration, float delay = 0) {
    T* t = go->GetComponent<T>();
    if (!t) t = go->AddComponent<T>();
    t->duration = duration;
    t->delay = delay;
    t->style = Style::Once;
    t->factor_ = 0;
    t->amountPerDelta_ = 1;
    t->started_ = false;
    t->SetEnabled(true);
    return t;
  }

 protected:
  virtual void OnUpdate(float factor, bool isFinished) = 0;
  float AmountPerDelta() const;

  float factor_ = 0;
  float amountPerDelta_ = 1;  // only the sign is kept; the size follows duration
  bool started_ = false;
  double startTime_ = 0;
};

}  // namespace engine::ui
