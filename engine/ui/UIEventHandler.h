#pragma once
// What the toolkit's pointer tells the components of the object it hits. A component takes
// these by deriving from UIEventHandler beside Component; every such component on the object
// hears each event, disabled ones too, as they decide for themselves.

#include "engine/core/Math.h"

namespace engine::ui {

class UIEventHandler {
 public:
  virtual ~UIEventHandler() = default;
  virtual void OnClick() {}
  virtual void OnPress(bool pressed) {}
  virtual void OnHover(bool over) {}
  virtual void OnSelect(bool selected) {}
  virtual void OnDragStart() {}
  // Pointer movement in screen pixels since the last drag event.
  virtual void OnDrag(Vector2 delta) {}
  virtual void OnDragEnd() {}
};

}  // namespace engine::ui
