#pragma once
// Callbacks for the pointer events of one object, for code that does not derive a handler.

#include <functional>

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"

namespace engine::ui {

class UIEventListener : public Component, public UIEventHandler {
  ENGINE_COMPONENT(UIEventListener)

 public:
  std::function<void(GameObject*)> onClick;
  std::function<void(GameObject*, bool)> onPress;
  std::function<void(GameObject*, bool)> onHover;
  std::function<void(GameObject*, bool)> onSelect;
  std::function<void(GameObject*)> onDragStart;
  std::function<void(GameObject*, Vector2)> onDrag;
  std::function<void(GameObject*)> onDragEnd;

  // The object's listener, added when it has none.
  static UIEventListener* Get(GameObject* go);

  void OnClick() override;
  void OnPress(bool pressed) override;
  void OnHover(bool over) override;
  void OnSelect(bool selected) override;
  void OnDragStart() override;
  void OnDrag(Vector2 delta) override;
  void OnDragEnd() override;
};

}  // namespace engine::ui
