#pragma once
// Template data's way to bind a click to a method: calls the named method (registered for
// messages) on the target object's components, with an optional text argument.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UIEventHandler.h"

namespace engine::ui {

class UIClickAction : public Component, public UIEventHandler {
  ENGINE_COMPONENT(UIClickAction)

 public:
  Ref<GameObject> target;  // none: this object
  std::string method;
  std::string argument;

  template <class A>
  void Fields(A& a) {
    a("target", target);
    a("method", method);
    a("argument", argument);
  }

  void OnClick() override;

 private:
  bool reported_ = false;
};

}  // namespace engine::ui
