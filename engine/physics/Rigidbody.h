#pragma once
// Marks a moving body: colliders on its object and below it meet colliders that have no body.
// The character controller is a body of its own; this is for other movers (a thrown weapon,
// a pooled model that must touch track volumes). Bodies are not simulated: they move only where
// their transform is put.

#include "engine/core/Component.h"

namespace engine {

class PhysicsSystem;

class Rigidbody : public Component {
  ENGINE_COMPONENT(Rigidbody)

 public:
  static constexpr bool kOnePerObject = true;
  ~Rigidbody() override;
  void Awake() override;

 private:
  PhysicsSystem* bodyOf_ = nullptr;
};

}  // namespace engine
