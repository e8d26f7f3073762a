#pragma once
// The clip components of the ride props: each holds, per move of the runner on the ride, a man's
// and a woman's clip; applied to the runner, the clips of its body type join its animation
// (each once) and their names take over entries of its clip-name table, on given layers.

#include <string>
#include <vector>

#include "src/run/CharacterRendering.h"

namespace engine {
class Animation;
}

struct RideClipPair {
  std::string manAnimationClip, womanAnimationClip;
  template <class A>
  void Fields(A& a) {
    a("manAnimationClip", manAnimationClip);
    a("womanAnimationClip", womanAnimationClip);
  }
};

namespace ride_clips {

// One clip array and what it sets: the table entries it replaces, the layer of its states and,
// where given (weight >= 0), their weight and enabled state.
struct Entry {
  const std::vector<RideClipPair>* pairs;
  std::vector<std::vector<std::string> CharacterRendering::Animations::*> targets;
  int layer = -1;  // -1 leaves the layer
  float weight = -1;
  bool enabled = true;
  bool setEnabled = false;
};

// The names of the body type's clips in pair order; each clip found is added to the animation
// under its own name unless it is already listed in `added`, which it then joins.
std::vector<std::string> GetNamesAddAnimationClips(const std::vector<RideClipPair>& pairs,
                                                   bool girl, engine::Animation* anim,
                                                   std::vector<std::string>& added);
bool AddClipsToAnimationComp(const std::string& path, engine::Animation* anim,
                             std::vector<std::string>& added);
// Applies the entries to the runner rendering's table of the shown body type.
void Apply(const std::vector<Entry>& entries, engine::Animation* anim,
           std::vector<std::string>& added);

}  // namespace ride_clips

// The clips the hill board and the fall hold alike: the runner's run, dodges and hit on the
// ride, and the lean the tilt blends in where a ride allows leaning (layer 2, off until leaned).
struct RideRenderingClips {
  std::vector<RideClipPair> runAnimations, dodgeLeftAnimations, dodgeRightAnimations,
      hitOneAnimations;
  std::vector<RideClipPair> leanLeftAnimations, leanRightAnimations;

  template <class A>
  void Fields(A& a) {
    a("runAnimations", runAnimations);
    a("dodgeLeftAnimations", dodgeLeftAnimations);
    a("dodgeRightAnimations", dodgeRightAnimations);
    a("hitOneAnimations", hitOneAnimations);
    a("leanLeftAnimations", leanLeftAnimations);
    a("leanRightAnimations", leanRightAnimations);
  }

  // Swaps the body type's clips into the runner's animation and clip-name table.
  void Initialize(engine::Animation* anim, std::vector<std::string>& added);
};
