#pragma once
// Scene data's way to keep an object (the sound manager, the ad listener) across scene loads.

#include "engine/core/Component.h"

class KeepAcrossLoads : public engine::Component {
  ENGINE_COMPONENT(KeepAcrossLoads)

 public:
  void Awake() override;
};
