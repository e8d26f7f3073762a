#pragma once
// Keeps its object on the ground under a master object: late in every frame it is put at the
// master's x and z with height 0, then its local height is zeroed.

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

class PointConstraint : public engine::Component {
  ENGINE_COMPONENT(PointConstraint)

 public:
  engine::Ref<engine::Transform> master;

  template <class A>
  void Fields(A& a) {
    a("master", master);
  }

  void LateUpdate() override;
};
