#pragma once
// A set piece inside a track piece: an animated object that shows its clip's first frame while
// it waits and plays the clip when the runner enters its start trigger, placed ahead so that
// the clip ends delay seconds before the runner arrives. Sound, camera shake and particles fire
// at authored frames of the clip through the AnimationEvents relay on the animated object.
// (The robber mode of this component comes with the robber encounter.)

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/Collider.h"
#include "src/track/OnTriggerObject.h"

class TrackObject;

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

 private:
  void OnEnterCollider(engine::Collider& c);
  void SetColliders(bool on);
  engine::Routine WaitClipEnd(float seconds);
  bool registered_ = false;
};
