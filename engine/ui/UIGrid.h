#pragma once
// Lays its children out in cells of a fixed size, in rows (Horizontal) or columns (Vertical),
// maxPerLine to a line (0: one line). Reposition runs at start, when repositionNow is set, and
// when called.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UICallback.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

class UIGrid : public Component {
  ENGINE_COMPONENT(UIGrid)

 public:
  ENGINE_NESTED_ENUM(Arrangement, int, Horizontal, Vertical)
  ENGINE_NESTED_ENUM(Sorting, int, None, Alphabetic, Horizontal, Vertical, Custom)

  Arrangement arrangement = Arrangement::Horizontal;
  Sorting sorting = Sorting::None;
  UIWidget::Pivot pivot = UIWidget::Pivot::TopLeft;
  int maxPerLine = 0;
  float cellWidth = 200;
  float cellHeight = 200;
  bool hideInactive = true;
  bool repositionNow = false;

  template <class A>
  void Fields(A& a) {
    a("arrangement", arrangement);
    a("sorting", sorting);
    a("pivot", pivot);
    a("maxPerLine", maxPerLine);
    a("cellWidth", cellWidth);
    a("cellHeight", cellHeight);
    a("hideInactive", hideInactive);
  }

  // Orders children for Sorting::Custom.
  std::function<bool(Transform*, Transform*)> onCustomSort;
  // Runs after each reposition.
  UICallbackList onReposition;

  void Start() override;
  void Update() override;
  void Reposition();
  // The children laid out, in layout order.
  std::vector<Transform*> GetChildList() const;
};

}  // namespace engine::ui
