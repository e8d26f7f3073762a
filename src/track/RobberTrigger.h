#pragma once
// A robber standing in a lane of a track piece. While its piece is laid it borrows a model
// from the start-up's pool and idles; the runner's passing through its alert volume turns it
// alert, through its approach volume makes it the runner's target (attack field, aim marker,
// its lane listed), and reaching it knocks it away in a short flight with the hit display, a
// point notice, a shake, a sound and the runner's effects. Passing its over volume without
// contact ends the threat. The object's own box collider is the contact; the encounter faces
// the runner (its local +z points back along the track), the model stands 12 behind it.

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "src/track/AnimationAndEventTrigger.h"
#include "src/track/OnTriggerObject.h"

class RobberModel;
class TrackObject;

class RobberTrigger : public engine::Component {
  ENGINE_COMPONENT(RobberTrigger)

 public:
  // Taken from the borrowed model at each activation.
  engine::Ref<AnimationEvents> events;
  engine::Ref<engine::Animation> anim;
  std::string animClip;
  engine::Ref<engine::Transform> Robbernew;
  engine::Ref<RobberModel> tempRobber;
  engine::Ref<TrackObject> trackObject, temp;
  int curRoad = 1;
  // The approach volume, the volume behind the robber where the encounter is over, and the
  // alert volume (with a box collider).
  engine::Ref<OnTriggerObject> triggerObject, triggerObject_robber, triggerObject_robberAlter;
  std::vector<engine::Ref<engine::Collider>> colliders;
  // Backward speed factor of the flight over its normalised time.
  engine::AnimationCurve robberflySpeedSet;
  float allmoveTime = 1;
  float CheckDis = 200;
  int soundFrames = 0, shakeFrames = 0, particlesFrames = 0;
  float intensity = 0, shakeDuration = 0;

  template <class A>
  void Fields(A& a) {
    a("triggerObject", triggerObject);
    a("triggerObject_robber", triggerObject_robber);
    a("triggerObject_robberAlter", triggerObject_robberAlter);
    a("colliders", colliders);
    a("robberflySpeedSet", robberflySpeedSet);
    a("allmoveTime", allmoveTime);
    a("CheckDis", CheckDis);
    a("soundFrames", soundFrames);
    a("shakeFrames", shakeFrames);
    a("particlesFrames", particlesFrames);
    a("intensity", intensity);
    a("shakeDuration", shakeDuration);
  }

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void OnActivate();
  void OnDeactivate();
  void OnEnter(engine::Collider& other);
  void OnExit(engine::Collider&) {}
  void OnEnterRobberOver(engine::Collider& other);
  void OnExitRobberOver(engine::Collider&) {}
  void OnEnterRobberAlter(engine::Collider& other);
  void OnExitRobberAlter(engine::Collider&) {}
  // Called by the borrowed model when a "Robber" collider reaches its hit volume.
  void HitRobber();

  // Returns a model still held, then borrows one; false when none is free.
  bool SetRobberModel();
  void SetRobberOver();
  // The first free model of the pool, marked in use; none when every model is lent (the
  // encounter is then deactivated).
  RobberModel* GetRobber();
  void OnRewind();
  void OnResetEvent();
  void RobberOver(bool IsOver);
  // A model is held and lies within CheckDis of the encounter.
  bool CheckRobberAndCollider() const;
  // Whether the knock-away has started since the last activation.
  bool KnockedAway() const { return knocked_; }

 private:
  engine::Routine playIdleRandom();
  engine::Routine moveRobber(bool IsByChar);
  void SetColliders(bool on);
  void SetAlertBox(bool on);
  bool HasDefaultClip() const;
  bool knocked_ = false;
};
