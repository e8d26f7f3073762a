#pragma once
// A menu stage sequence that plays its clips in random order, never the same clip twice in a row
// while there is another. It stands the runner on its own place and, unless told otherwise,
// plays on the runner's model.

#include <vector>

#include "engine/core/Random.h"
#include "src/run/StageMenuSequence.h"

class RandomMode : public StageMenuSequence {
  ENGINE_COMPONENT(RandomMode)

 public:
  std::vector<Clip> idelRummages;
  Clip selectClip;

  template <class A>
  void Fields(A& a) {
    StageMenuSequence::Fields(a);
    a("idelRummages", idelRummages);
  }

  void Start() override;
  void StartPlayIdleRummagesAnimation() override;
  engine::Routine Play() override { return Cycle(); }
  void StopPlayIdleRummagesAnimation() override;
  // Its own draws, so that the menu's idles never shift the seeded runs.
  engine::RandomSource random{0x5eed5e9u};

 protected:
  const Clip* ChooseClip() override;
  void OnCycleEnded() override { selectClip = nullptr; }
};
