#pragma once
// Forwards the entries and exits of its trigger volume to listeners, without any filter;
// listeners test the other collider themselves.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class OnTriggerObject : public engine::Component {
  ENGINE_COMPONENT(OnTriggerObject)

 public:
  engine::Event<engine::Collider&> OnEnter;
  engine::Event<engine::Collider&> OnExit;

  void OnTriggerEnter(engine::Collider& other) override { OnEnter.Invoke(other); }
  void OnTriggerExit(engine::Collider& other) override { OnExit.Invoke(other); }
};
