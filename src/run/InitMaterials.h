#pragma once
// Hands every renderer below its object (inactive ones too) to the theme-material service when
// it starts.

#include "engine/core/Component.h"

class InitMaterials : public engine::Component {
  ENGINE_COMPONENT(InitMaterials)

 public:
  template <class A>
  void Fields(A&) {}
  void Start() override;
};
