#pragma once
// A hill or fall marker in a hill piece: when its piece is laid it places the ride model at
// StartPlace (while the ride is idle); touched, an entry marker (HillInto) puts the runner in
// hill mode and runs the ride, an exit marker (HillOut) takes it out again and runs the ride
// once more; each starts its cut-scene. A marker reacts once per activation.

#include "engine/core/Enum.h"
#include "engine/physics/Collider.h"
#include "src/track/BaseO.h"

class HillAttachPickup : public BaseO {
  ENGINE_COMPONENT(HillAttachPickup)

 public:
  ENGINE_NESTED_ENUM(HillType, int, None, HillInto, HillOut, HillOver)

  engine::Ref<engine::BoxCollider> trigger;
  bool canLean = false;
  engine::Ref<engine::Transform> StartPlace;
  bool canPickup = false;
  bool IsFall = false;
  HillType hilltype = HillType::None;

  template <class A>
  void Fields(A& a) {
    a("trigger", trigger);
    a("canLean", canLean);
    a("StartPlace", StartPlace);
    a("IsFall", IsFall);
    a("hilltype", hilltype);
  }

  void OnActivate() override;
  void OnDeactivate() override;
  void NotifyTake();
};
