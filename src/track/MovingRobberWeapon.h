#pragma once
// A weapon thrown at the runner along its own forward axis, like a head-on train without sound:
// its body (first child) is placed from the runner's distance every frame, so it reaches the
// object's origin when the runner does (or halts stopDistance short of it with willStop); the
// collider stays on the object itself.

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Transform;
}

class MovingRobberWeapon : public engine::Component {
  ENGINE_COMPONENT(MovingRobberWeapon)

 public:
  float speed = 1;
  bool willStop = false;
  float stopDistance = 100;
  engine::Ref<engine::Transform> MovingWeapon;
  engine::Ref<engine::Animation> anim;
  // The run controller has finished its set-up and the runner's controller is known.
  bool isInitialized = false;
  engine::Vector3 position;
  float dis = 0;

  template <class A>
  void Fields(A& a) {
    a("speed", speed);
    a("willStop", willStop);
    a("stopDistance", stopDistance);
  }

  void Awake() override;
  void Update() override;
  void OnActivate();
  void OnDeactivate();
  void Stop();

 private:
  void Init();
  float Distance() const;
};
