#pragma once
// The fixed-height recycling view over board rows: it hands each entry to the row in its slot.

#include "src/server/RankCell.h"
#include "src/server/TopRun.h"
#include "src/ui/ScrollViewRecycle.h"

class RankCellScrollView : public ScrollViewRecycle<RankCell, TopRun> {
  ENGINE_COMPONENT(RankCellScrollView)

 public:
  template <class A>
  void Fields(A& a) {
    ScrollViewRecycle::Fields(a);
  }
  void RefreshUI(int cellIndex, TopRun topRun) override {
    auto& rows = _monos();
    if (cellIndex < 0 || cellIndex >= static_cast<int>(rows.size())) return;
    if (RankCell* c = rows[static_cast<size_t>(cellIndex)].Get()) c->RefreshUI(topRun);
  }
};
