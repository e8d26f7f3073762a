#pragma once
// Lays its children out by their widgets' sizes: `columns` to a row (0: one row), each column as
// wide and each row as tall as its largest child, with padding around every cell.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UICallback.h"

namespace engine::ui {

class UITable : public Component {
  ENGINE_COMPONENT(UITable)

 public:
  ENGINE_NESTED_ENUM(Direction, int, Down, Up)
  ENGINE_NESTED_ENUM(Sorting, int, None, Alphabetic, Custom)

  int columns = 0;
  Direction direction = Direction::Down;
  Sorting sorting = Sorting::None;
  bool hideInactive = true;
  Vector2 padding;
  bool repositionNow = false;

  template <class A>
  void Fields(A& a) {
    a("columns", columns);
    a("direction", direction);
    a("sorting", sorting);
    a("hideInactive", hideInactive);
    a("padding", padding);
  }

  std::function<bool(Transform*, Transform*)> onCustomSort;
  UICallbackList onReposition;

  void Start() override;
  void Update() override;
  void Reposition();
  std::vector<Transform*> GetChildList() const;
};

}  // namespace engine::ui
