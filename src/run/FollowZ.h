#pragma once
// Keeps an object level with a target along the run direction while switched on; switched off
// (as it starts) the object stays at, or returns to, where it was placed.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class FollowZ : public engine::Component {
  ENGINE_COMPONENT(FollowZ)

 public:
  engine::Ref<engine::Transform> target;
  float zOffset = 0;
  engine::Vector3 initPos;

  template <class A>
  void Fields(A& a) {
    a("target", target);
    a("zOffset", zOffset);
  }

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;
};
