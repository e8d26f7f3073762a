/*
 * Places a transform's children on a fixed-pitch lattice by writing their local x and y and
 * keeping their z. GetChildList filters and sorts the children, and Reposition turns each index in
 * that list into a column and a row. Start lays out once; after that Update does so only while
 * repositionNow is set, so a later change to the children shows after a request or a direct call.
 */
#include "engine/ui/UIGrid.h"

#include <algorithm>

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIGrid)

void UIGrid::Start() {
  Reposition();
}

void UIGrid::Update() {
  if (repositionNow) Reposition();
}

std::vector<Transform*> UIGrid::GetChildList() const {
  std::vector<Transform*> list;
  for (Transform* c : transform()->Children())
    if (!hideInactive || c->gameObject()->ActiveSelf()) list.push_back(c);
  switch (sorting) {
    case Sorting::Alphabetic:
      // The sort is stable, so children with equal names keep their order among the transform's
      // children.
      std::stable_sort(list.begin(), list.end(), [](Transform* a, Transform* b) {
        return a->gameObject()->Name() < b->gameObject()->Name();
      });
      break;
    case Sorting::Horizontal:
      std::stable_sort(list.begin(), list.end(), [](Transform* a, Transform* b) {
        return a->LocalPosition().x < b->LocalPosition().x;
      });
      break;
    case Sorting::Vertical:
      std::stable_sort(list.begin(), list.end(), [](Transform* a, Transform* b) {
        return a->LocalPosition().y > b->LocalPosition().y;
      });
      break;
    case Sorting::Custom:
      if (onCustomSort) std::stable_sort(list.begin(), list.end(), onCustomSort);
      break;
    case Sorting::None:
      break;
  }
  return list;
}

void UIGrid::Reposition() {
  // Cleared first, so a request made by an onReposition callback survives until the next Update.
  repositionNow = false;
  auto list = GetChildList();
  int n = static_cast<int>(list.size());
  int perLine = maxPerLine > 0 ? maxPerLine : std::max(1, n);
  // Rounded up: 7 children at 3 per line give (7 + 2) / 3 = 3 lines.
  int lines = n == 0 ? 0 : (n + perLine - 1) / perLine;
  int cols = arrangement == Arrangement::Horizontal ? std::min(perLine, n) : lines;
  int rows = arrangement == Arrangement::Horizontal ? lines : std::min(perLine, n);
  // Offset so the pivot corner of the whole block sits at the grid's origin.
  Vector2 po = UIWidget::PivotFraction(pivot);
  // Measured between the first and last cell positions: 3 columns of 200 span 400, and a pivot
  // fraction of 0.5 puts them at -200, 0 and 200.
  float blockW = std::max(0, cols - 1) * cellWidth, blockH = std::max(0, rows - 1) * cellHeight;
  float ox = -po.x * blockW, oy = (1 - po.y) * blockH;
  for (int i = 0; i < n; ++i) {
    int a = i % perLine, b = i / perLine;
    int col = arrangement == Arrangement::Horizontal ? a : b;
    int row = arrangement == Arrangement::Horizontal ? b : a;
    Vector3 p = list[i]->LocalPosition();
    p.x = ox + col * cellWidth;
    p.y = oy - row * cellHeight;
    list[i]->SetLocalPosition(p);
  }
  onReposition.Execute();
}

}  // namespace engine::ui
