#pragma once
// Tells a sprite's shine material where the sprite sits in its atlas, so the band crosses the
// sprite and not the whole atlas.

#include "engine/core/Component.h"

class FlowLightForSprite : public engine::Component {
  ENGINE_COMPONENT(FlowLightForSprite)

 public:
  template <class A>
  void Fields(A&) {}
  void Start() override;
};
