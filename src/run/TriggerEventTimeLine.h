#pragma once
// The mine entrance: a trigger that starts the mine-cart ride when the runner's body enters it
// (only for the kind ToMineStart) and tells the cut-scene controller the mine begins.

#include "engine/core/Component.h"
#include "engine/core/Enum.h"

ENGINE_ENUM(TimeLinetriggerEvent, int, NONE, ToMineStart, ToMineTrackStart)

class TriggerEventTimeLine : public engine::Component {
  ENGINE_COMPONENT(TriggerEventTimeLine)

 public:
  TimeLinetriggerEvent triggertype = TimeLinetriggerEvent::NONE;

  template <class A>
  void Fields(A& a) {
    a("triggertype", triggertype);
  }

  void OnTriggerEnter(engine::Collider& other) override;
};
