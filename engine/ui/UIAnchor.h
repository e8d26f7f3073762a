#pragma once
// Keeps its object at a side of a container (a widget or a panel's region, or the whole
// screen), moved by a fraction of the container's size and by an offset in UI units. The
// object's local depth coordinate is left alone.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class UIAnchor : public Component {
  ENGINE_COMPONENT(UIAnchor)

 public:
  ENGINE_NESTED_ENUM(Side, int, BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight,
                     Bottom, Center)

  Ref<GameObject> container;  // none: the screen
  Side side = Side::Center;
  Vector2 relativeOffset;
  Vector2 pixelOffset;
  bool runOnlyOnce = true;

  template <class A>
  void Fields(A& a) {
    a("container", container);
    a("side", side);
    a("relativeOffset", relativeOffset);
    a("pixelOffset", pixelOffset);
    a("runOnlyOnce", runOnlyOnce);
  }

  void OnEnable() override;
  void Start() override;
  void Update() override;
  // Places the object now.
  void Reposition();
  // Places it again at the next update, also when it runs only once.
  void ResetAnchor() {
    started_ = false;
    done_ = false;
  }

 private:
  bool started_ = false;
  bool done_ = false;
};

}  // namespace engine::ui
