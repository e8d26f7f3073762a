/*
 * Draws one of the permitted lane offsets, -20, 0 or 20, as its own local x, then hands the
 * matching lane number 0, 1 or 2 to the check points below it.
 */
#include "src/track/SelectorOffset.h"

#include <vector>

#include "engine/core/Random.h"
#include "src/track/CheckPoint.h"

ENGINE_DEFINE_COMPONENT(SelectorOffset)

void SelectorOffset::ChooseRandomOffset() {
  std::vector<float> candidates;
  if (randomOffsets.left) candidates.push_back(-20.0f);
  if (randomOffsets.mid) candidates.push_back(0.0f);
  if (randomOffsets.right) candidates.push_back(20.0f);
  if (candidates.empty()) return;
  float x = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  engine::Vector3 p = transform()->LocalPosition();
  p.x = x;
  transform()->SetLocalPosition(p);
  int lane = x == -20.0f ? 0 : (x == 0.0f ? 1 : 2);
  SetCheckPointFromChildren(transform(), lane);
}

void SelectorOffset::SetCheckPointFromChildren(engine::Transform* trans, int range) {
  if (!trans) return;
  // The descent stops at a CheckPoint, so one nested beneath another does not receive the lane.
  for (engine::Transform* child : trans->Children()) {
    if (CheckPoint* cp = child->gameObject()->GetComponent<CheckPoint>())
      cp->SetPointBySelectorOffset(range);
    else
      SetCheckPointFromChildren(child, range);
  }
}
