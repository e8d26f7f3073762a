#pragma once
// Moves its group sideways into one of its allowed lanes, drawn when the piece is laid; check
// points below are forced into that lane.

#include "engine/core/Component.h"

class SelectorOffset : public engine::Component {
  ENGINE_COMPONENT(SelectorOffset)

 public:
  struct RandomOffsets {
    bool left = false;
    bool mid = false;
    bool right = false;

    template <class A>
    void Fields(A& a) {
      a("left", left);
      a("mid", mid);
      a("right", right);
    }
  };

  RandomOffsets randomOffsets;

  template <class A>
  void Fields(A& a) {
    a("randomOffsets", randomOffsets);
  }

  void ChooseRandomOffset();
  static void SetCheckPointFromChildren(engine::Transform* trans, int range);
};
