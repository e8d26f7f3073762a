/*
 * Finds the waypoint that follows the current one by its group; the caller has to store the
 * result.
 */
#include "src/run/PointList.h"

ENGINE_DEFINE_COMPONENT(PointList)

Point* PointList::At(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return wayPoints[static_cast<size_t>(index)].Get();
}

int PointList::CalcNext() const {
  Point* p = Current();
  if (!p) return -1;
  int n = Count(), at = currentPointId, g = p->group;
  auto groupOf = [this](int i) {
    Point* q = At(i);
    return q ? q->group : 0;
  };
  if (g == 0) return at + 1 < n ? at + 1 : -1;
  // Testing against 0 also catches negative odd groups, whose remainder is -1.
  if (g % 2 != 0) {
    for (int i = at + 1; i < n; ++i)
      if (groupOf(i) == g) return i;
    return -1;
  }
  // Running k up to n ends on the current step itself: from index 1 of 3 it tries 2, 0, 1.
  for (int k = 1; k <= n; ++k) {
    int i = (at + k) % n;
    if (groupOf(i) == g) return i;
  }
  return -1;
}
