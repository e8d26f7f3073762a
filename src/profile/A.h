#pragma once
// A contact handler that does nothing; the run core's contact forwarder passes contacts to it.

#include "engine/core/Component.h"

class A : public engine::Component {
  ENGINE_COMPONENT(A)

 public:
  void OnCollisionEnter(const engine::Collision&) override {}
  void OnTriggerEnter(engine::Collider&) override {}
};
