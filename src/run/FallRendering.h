#pragma once
// On the hill ride's model: the runner's run, dodge, hit and lean clips after a fall, per body
// type, which the runner rendering swaps in when hill mode starts.

#include "engine/core/Component.h"
#include "src/run/RideClips.h"

class FallRendering : public engine::Component, public RideRenderingClips {
  ENGINE_COMPONENT(FallRendering)

 public:
  using AnimationPair = RideClipPair;
};
