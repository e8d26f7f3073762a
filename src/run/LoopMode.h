#pragma once
// A menu stage sequence that plays one clip over and over.

#include "src/run/StageMenuSequence.h"

class LoopMode : public StageMenuSequence {
  ENGINE_COMPONENT(LoopMode)

 public:
  Clip loopClip;

  template <class A>
  void Fields(A& a) {
    StageMenuSequence::Fields(a);
    a("loopClip", loopClip);
  }

  void StartPlayIdleRummagesAnimation() override;
  engine::Routine Play() override { return Cycle(); }
  void StopPlayIdleRummagesAnimation() override;

 protected:
  const Clip* ChooseClip() override { return &loopClip; }
};
