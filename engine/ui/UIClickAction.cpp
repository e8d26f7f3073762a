/*
 * Forwards a click to the named method on the target, or on its own object when none is set, and
 * logs only the component's first failure.
 */
#include "engine/ui/UIClickAction.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIClickAction)

void UIClickAction::OnClick() {
  if (!enabled() || method.empty()) return;
  GameObject* go = target.Get() ? target.Get() : gameObject();
  if (!go->SendMessage(method, argument) && !reported_) {
    reported_ = true;
    Log::Error("Nothing on '" + go->Name() + "' takes the click method '" + method + "'", this);
  }
}

}  // namespace engine::ui
