#pragma once
// On the hill ride's model: the runner's run, dodge and hit clips on the hill board, per body
// type, which the runner rendering swaps in when hill mode starts.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "src/run/RideClips.h"

class HillRendering : public engine::Component {
  ENGINE_COMPONENT(HillRendering)

 public:
  using AnimationPair = RideClipPair;
  std::vector<AnimationPair> runAnimations, dodgeLeftAnimations, dodgeRightAnimations,
      hitOneAnimations;
  // Blended in by the tilt on a ride that allows leaning (layer 2, off until leaned).
  std::vector<AnimationPair> leanLeftAnimations, leanRightAnimations;

  template <class A>
  void Fields(A& a) {
    a("runAnimations", runAnimations);
    a("dodgeLeftAnimations", dodgeLeftAnimations);
    a("dodgeRightAnimations", dodgeRightAnimations);
    a("hitOneAnimations", hitOneAnimations);
    a("leanLeftAnimations", leanLeftAnimations);
    a("leanRightAnimations", leanRightAnimations);
  }

  void Initialize(engine::Animation* anim, std::vector<std::string>& added);
};
