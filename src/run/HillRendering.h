#pragma once
// On the hill ride's model: the runner's run, dodge, hit and lean clips on the hill board, per body
// type, which the runner rendering swaps in when hill mode starts.

#include "engine/core/Component.h"
#include "src/run/RideClips.h"

class HillRendering : public engine::Component, public RideRenderingClips {
  ENGINE_COMPONENT(HillRendering)

 public:
  using AnimationPair = RideClipPair;
};
