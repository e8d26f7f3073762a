#pragma once
// Swipe detection over a carousel: a drag is classed as one direction once it is longer than
// `sensitivity` (UI units), so one drag gives at most one swipe.

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"
#include "src/common/RunTypes.h"

class UIDrag : public engine::Component, public engine::ui::UIEventHandler {
  ENGINE_COMPONENT(UIDrag)

 public:
  float sensitivity = 40;
  std::function<void(SwipeDir)> onHandleDir;
  engine::Vector2 mMovemont;
  bool mDragStart = false;

  template <class A>
  void Fields(A& a) {
    a("sensitivity", sensitivity);
  }

  // None below the sensitivity; else the direction among up, right, down and left (in that
  // order, an earlier one keeping a tie) with the largest positive dot product.
  static SwipeDir Classify(engine::Vector2 movement, float sensitivity);

  void OnDragStart() override;
  void OnDrag(engine::Vector2 delta) override;
  void OnDragEnd() override;
};
