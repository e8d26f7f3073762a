#pragma once
// The mine-cart marker in a mine piece: when its piece is laid it places the waiting cart here
// and moves its trigger one jump length (at the current speed) plus 20 units before itself,
// unless `fix` keeps the trigger as authored; touching the trigger ends a running ride.

#include "engine/physics/Collider.h"
#include "src/track/BaseO.h"

class TramcarPickup : public BaseO {
  ENGINE_COMPONENT(TramcarPickup)

 public:
  engine::Ref<engine::BoxCollider> trigger;
  bool fix = false;
  bool canLean = false;
  bool canPickup = false;

  template <class A>
  void Fields(A& a) {
    a("trigger", trigger);
    a("fix", fix);
    a("canLean", canLean);
  }

  void OnActivate() override;
  void NotifyTake();
};
