#pragma once
// A set piece inside a track piece: an animated object that shows its clip's first frame while
// it waits and plays the clip when the runner enters its start trigger, placed ahead so that
// the clip ends delay seconds before the runner arrives. Sound, camera shake and particles fire
// at authored frames of the clip through the AnimationEvents relay on the animated object.
// In robber mode (IsRobber) it borrows a robber model from the start-up's pool at each
// activation instead: the model idles, turns alert at the alert trigger, makes the runner's
// lane its target at the start trigger and is knocked flying when the runner reaches the
// component's own collider; the over trigger ends the threat.

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "src/track/OnTriggerObject.h"

class TrackObject;
class RobberModel;

class AnimationEvents : public engine::Component {
  ENGINE_COMPONENT(AnimationEvents)

 public:
  std::function<void()> OnPlaySound, OnShake, OnPlayParticles;

  static void Methods(engine::MethodTable<AnimationEvents>& m);
  void PlaySound() {
    if (OnPlaySound) OnPlaySound();
  }
  void Shake() {
    if (OnShake) OnShake();
  }
  void PlayParticles() {
    if (OnPlayParticles) OnPlayParticles();
  }
  void Clear() { OnPlaySound = OnShake = OnPlayParticles = nullptr; }
};

class AnimationAndEventTrigger : public engine::Component {
  ENGINE_COMPONENT(AnimationAndEventTrigger)

 public:
  engine::Ref<AnimationEvents> events;
  engine::Ref<engine::Animation> anim;
  bool idleAnimate = false;
  std::string defaultAnim;
  bool IsRobber = false;
  int curRoad = 1;
  engine::Ref<OnTriggerObject> triggerObject;
  // Robber mode: where the threat ends ("over") and where the robber turns alert; optional.
  engine::Ref<OnTriggerObject> triggerObject_robber, triggerObject_robberAlter;
  // Robber mode: the borrowed model, its transform, and the flight.
  engine::Ref<RobberModel> tempRobber;
  engine::Ref<engine::Transform> Robbernew;
  engine::AnimationCurve robberflySpeedSet;
  float allmoveTime = 1;
  engine::Ref<TrackObject> trackObject, temp;
  std::vector<engine::Ref<engine::Collider>> colliders;
  bool NoMovePosition = false;
  std::string animClip;
  float delay = 0.5f;
  std::string sound;
  int soundFrames = 0;
  std::vector<engine::Ref<engine::ParticleSystem>> pses;
  int particlesFrames = 0;
  bool shake = false;
  int shakeFrames = 0;
  float intensity = 0, shakeDuration = 0;
  // Times the set piece was played since the start (for the run report and the tests).
  static inline int played = 0;

  template <class A>
  void Fields(A& a) {
    a("events", events);
    a("anim", anim);
    a("idleAnimate", idleAnimate);
    a("defaultAnim", defaultAnim);
    a("IsRobber", IsRobber);
    a("triggerObject", triggerObject);
    a("triggerObject_robber", triggerObject_robber);
    a("triggerObject_robberAlter", triggerObject_robberAlter);
    a("robberflySpeedSet", robberflySpeedSet);
    a("allmoveTime", allmoveTime);
    a("colliders", colliders);
    a("NoMovePosition", NoMovePosition);
    a("animClip", animClip);
    a("delay", delay);
    a("sound", sound);
    a("soundFrames", soundFrames);
    a("pses", pses);
    a("particlesFrames", particlesFrames);
    a("shake", shake);
    a("shakeFrames", shakeFrames);
    a("intensity", intensity);
    a("shakeDuration", shakeDuration);
  }

  void Awake() override;
  void OnActivate();
  void OnDeactivate();
  // The entry action: plays the clip at the run's normalised speed; false without the clip.
  bool OnEnter(AnimationAndEventTrigger* trigger);
  void Register();
  void UnRegister();
  void OnPlaySound();
  void OnShake();
  void OnPlayParticles();
  bool Registered() const { return registered_; }
  // Robber mode: whether the robber has been knocked flying since the last activation.
  bool KnockedAway() const { return knocked_; }
  void OnTriggerEnter(engine::Collider& other) override;

  // Robber mode.
  void OnEnterRobberAlter(engine::Collider& other);
  void OnEnterRobberOver(engine::Collider& other);
  void RobberOver(bool IsOver);
  // Returns a model still borrowed, then borrows one and shows it under this object.
  void SetRobberModel();
  void SetRobberOver();
  // The pool's first free model, marked used; with none free the component deactivates and
  // the pool's first entry is shared.
  RobberModel* GetRobber();

 private:
  void OnEnterCollider(engine::Collider& c);
  void SetColliders(bool on);
  engine::Routine WaitClipEnd(float seconds);
  engine::Routine playIdleRandom();
  engine::Routine RobberFly();
  void SetAlertBox(bool on);
  bool registered_ = false;
  bool knocked_ = false;
};
