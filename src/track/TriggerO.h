#pragma once
// Obstacles that wait for the runner: a trigger volume (an OnTriggerObject on a child) is placed
// interval seconds of running ahead of the obstacle at each activation, and the runner entering
// it sets the obstacle off. TriggerOAnimation plays a clip (falling timber, a rock slide);
// TriggerOMoveOCrocodile lunges its body so that it reaches the obstacle's origin exactly when
// the runner does.

#include <string>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "src/track/BaseO.h"
#include "src/track/OnTriggerObject.h"

namespace engine {
class Animation;
class Collider;
class Transform;
}  // namespace engine
class OnTriggerObject;

class TriggerO : public BaseO {
  ENGINE_COMPONENT(TriggerO)

 public:
  engine::Ref<OnTriggerObject> onTrigger;
  engine::Ref<engine::Animation> anim;
  std::string idleClip;
  float interval = 0;
  // Times the obstacle was set off since activation.
  int triggered = 0;

  template <class A>
  void Fields(A& a) {
    a("onTrigger", onTrigger);
    a("anim", anim);
    a("idleClip", idleClip);
    a("interval", interval);
  }

  void Awake() override;
  void OnActivate() override;
  void OnDeactivate() override;
  virtual void TriggerOnEnter(engine::Collider&) {}

 protected:
  static bool IsRunner(engine::Collider& c);
};

class TriggerOAnimation : public TriggerO {
  ENGINE_COMPONENT(TriggerOAnimation)

 public:
  std::string triggerClip;

  template <class A>
  void Fields(A& a) {
    TriggerO::Fields(a);
    a("triggerClip", triggerClip);
  }

  void TriggerOnEnter(engine::Collider& other) override;
};

class TriggerOMoveOCrocodile : public TriggerO {
  ENGINE_COMPONENT(TriggerOMoveOCrocodile)

 public:
  std::string transitionClip, triggerClip;
  engine::Ref<engine::Transform> child;
  float delayTime = 0, time = 0, originLPosZForChild = 0, rate = 0;
  bool moveFirstUpdate = false;

  template <class A>
  void Fields(A& a) {
    TriggerO::Fields(a);
    a("transitionClip", transitionClip);
    a("triggerClip", triggerClip);
  }

  void Awake() override;
  void Update() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void TriggerOnEnter(engine::Collider& other) override;

 private:
  // The obstacle's run distance: piece-local z on the runner's run-distance scale.
  float RunDistance() const;
};
