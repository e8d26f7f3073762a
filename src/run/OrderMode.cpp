/*
 * Steps through the list with an index that starts at -1 and returns there when a cycle ends.
 */
#include "src/run/OrderMode.h"

#include <algorithm>

ENGINE_DEFINE_COMPONENT(OrderMode)

void OrderMode::StartPlayIdleRummagesAnimation() {
  AddMissing(orders);
  // From -1, three clips are chosen as 0, 1, 2, and then 2 again each time.
  selectIndex = -1;
  StageMenuSequence::StartPlayIdleRummagesAnimation();
}

void OrderMode::StopPlayIdleRummagesAnimation() {
  RemovePresent(orders);
  StageMenuSequence::StopPlayIdleRummagesAnimation();
}

const StageMenuSequence::Clip* OrderMode::ChooseClip() {
  if (orders.empty()) return nullptr;
  selectIndex = std::min(selectIndex + 1, static_cast<int>(orders.size()) - 1);
  return &orders[selectIndex];
}
