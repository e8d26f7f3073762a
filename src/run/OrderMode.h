#pragma once
// A menu stage sequence that plays its clips in order and then repeats the last one.

#include <vector>

#include "src/run/StageMenuSequence.h"

class OrderMode : public StageMenuSequence {
  ENGINE_COMPONENT(OrderMode)

 public:
  std::vector<Clip> orders;
  int selectIndex = -1;

  template <class A>
  void Fields(A& a) {
    StageMenuSequence::Fields(a);
    a("orders", orders);
  }

  void StartPlayIdleRummagesAnimation() override;
  engine::Routine Play() override { return Cycle(); }
  void StopPlayIdleRummagesAnimation() override;

 protected:
  const Clip* ChooseClip() override;
  void OnCycleEnded() override { selectIndex = -1; }
};
