/*
 * Places a table's children in a grid sized by their widget bounds. Reposition takes the filtered
 * and sorted list from GetChildList, measures each child, then writes local positions and runs
 * onReposition. It runs at Start and in the next Update after repositionNow is set.
 */
#include "engine/ui/UITable.h"

#include <algorithm>

#include "engine/ui/UIMath.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UITable)

void UITable::Start() {
  Reposition();
}

void UITable::Update() {
  if (repositionNow) Reposition();
}

std::vector<Transform*> UITable::GetChildList() const {
  std::vector<Transform*> list;
  for (Transform* c : transform()->Children())
    if (!hideInactive || c->gameObject()->ActiveSelf()) list.push_back(c);
  // Both sorts are stable, so children that compare equal keep their order under the parent.
  if (sorting == Sorting::Alphabetic)
    std::stable_sort(list.begin(), list.end(), [](Transform* a, Transform* b) {
      return a->gameObject()->Name() < b->gameObject()->Name();
    });
  else if (sorting == Sorting::Custom && onCustomSort)
    std::stable_sort(list.begin(), list.end(), onCustomSort);
  return list;
}

void UITable::Reposition() {
  // Cleared first, so a request made by an onReposition callback survives until the next Update.
  repositionNow = false;
  auto list = GetChildList();
  int n = static_cast<int>(list.size());
  int cols = columns > 0 ? columns : std::max(1, n);
  // Rounds up to count a partly filled last row: 7 children in 3 columns give (7 + 2) / 3 = 3
  // rows.
  int rows = n == 0 ? 0 : (n + cols - 1) / cols;
  std::vector<Bounds> b(n);
  for (int i = 0; i < n; ++i) b[i] = UIMath::CalculateRelativeWidgetBounds(list[i], list[i]);
  std::vector<float> colW(cols, 0), rowH(rows, 0);
  for (int i = 0; i < n; ++i) {
    colW[i % cols] = std::max(colW[i % cols], b[i].Size().x);
    rowH[i / cols] = std::max(rowH[i / cols], b[i].Size().y);
  }
  float y = 0;
  for (int r = 0; r < rows; ++r) {
    float x = 0;
    for (int c = 0; c < cols; ++c) {
      int i = r * cols + c;
      if (i >= n) break;
      // The child's box starts at the cell's top-left corner (bottom-left growing up).
      Vector3 p = list[i]->LocalPosition();
      Vector3 mn = b[i].Min(), mx = b[i].Max();
      // Subtracting the box's minimum cancels the child's pivot: an unscaled box from -50 to 50
      // with x 0 and padding 2 puts the child at 52 and its left edge at 2.
      p.x = x + padding.x - mn.x;
      if (direction == Direction::Down)
        p.y = y - padding.y - mx.y;
      else
        p.y = y + padding.y - mn.y;
      list[i]->SetLocalPosition(p);
      x += colW[c] + padding.x * 2;
    }
    y += direction == Direction::Down ? -(rowH[r] + padding.y * 2) : rowH[r] + padding.y * 2;
  }
  onReposition.Execute();
}

}  // namespace engine::ui
