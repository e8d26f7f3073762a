#pragma once
// Movers inside a track piece that run at the runner: each places its body (its first child)
// from the runner's distance to it, so body and runner meet at the mover's origin whatever the
// run speed. MovingAnimal waits at its authored spot and runs once the runner is near enough;
// MovingOCrocodile runs from activation on and snaps once, near the runner. The runner's
// contact rules decide what a touch does, from the touched object's tag.

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/core/Math.h"
#include "src/track/BaseO.h"

namespace engine {
class Animation;
class BoxCollider;
class Transform;
}  // namespace engine

class MovingO : public BaseO {
  ENGINE_COMPONENT(MovingO)

 public:
  // The movers currently activated, in activation order.
  static std::vector<engine::Ref<MovingO>>& activeMovings();
  static inline float autoPilotActivationDistance = 200;
  // Freezes every listed mover whose collider front lies less than 200 ahead of the runner.
  static void ActivateAutoPilot();

  float speed = 1;
  bool autoPilot = false;
  engine::Ref<engine::BoxCollider> Collider;
  engine::Ref<engine::Transform> child;
  engine::Vector3 position;

  template <class A>
  void Fields(A& a) {
    a("speed", speed);
  }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;
  void OnActivate() override;
  void OnDeactivate() override;

  // The runner's distance to the mover along the mover's forward axis (0 for a plain mover).
  virtual float Distance() const { return 0; }
  virtual float Speed() const { return 0; }

 protected:
  // The distance along the mover's forward axis, the same as world z on unturned track.
  float ForwardDistance() const;
  void Step();
};

class MovingAnimal : public MovingO {
  ENGINE_COMPONENT(MovingAnimal)

 public:
  engine::Ref<engine::Animation> anim;
  std::string runClip;
  float originLPosZForChild = 0;
  bool moveFirstUpdate = false;

  template <class A>
  void Fields(A& a) {
    MovingO::Fields(a);
    a("anim", anim);
    a("runClip", runClip);
  }

  void Awake() override;
  void Update() override;
  void OnActivate() override;
  void OnDeactivate() override;
  float Distance() const override { return ForwardDistance(); }
  float Speed() const override { return speed; }
};

class MovingOCrocodile : public MovingO {
  ENGINE_COMPONENT(MovingOCrocodile)

 public:
  float trigger = 0;
  engine::Ref<engine::Animation> anim;
  std::string runClip, attackClip;
  engine::Ref<engine::Transform> neck;
  std::string audioClip;
  bool firstPlayAttackClip = false;
  float temp = 0;
  // Attacks since activation (one at most).
  int attacks = 0;

  template <class A>
  void Fields(A& a) {
    MovingO::Fields(a);
    a("trigger", trigger);
    a("anim", anim);
    a("runClip", runClip);
    a("attackClip", attackClip);
    a("neck", neck);
    a("audioClip", audioClip);
  }

  void Awake() override;
  void Update() override;
  void OnActivate() override;
  void OnDeactivate() override;
  float Distance() const override { return ForwardDistance(); }
  float Speed() const override { return speed; }
};
