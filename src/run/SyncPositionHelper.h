#pragma once
// Keeps one object level with another along x, late in every frame.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

class SyncPositionHelper : public engine::Component {
  ENGINE_COMPONENT(SyncPositionHelper)

 public:
  engine::Ref<engine::GameObject> fromObject, toObject;
  engine::Ref<engine::Transform> fromTransform, toTransform;

  template <class A>
  void Fields(A& a) {
    a("fromObject", fromObject);
    a("toObject", toObject);
  }

  void Start() override;
  void LateUpdate() override;
};
