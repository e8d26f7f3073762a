/*
 * Gives the test screen its currency bar on init and, from a second component, switches to a named
 * screen, waits popupDelay seconds and then queues the popup, unless its name is empty.
 */
#include "tests/support/scenes/UITestScreen.h"

#include "engine/core/Log.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(UITestScreen)
ENGINE_DEFINE_COMPONENT(UITestOpener)

void UITestScreen::Init() {
  UIBaseScreen::Init();
  InitializeCoinbox(true, true, true, true, true, false);
}

void UITestOpener::Start() {
  StartCoroutine(Open());
}

engine::Routine UITestOpener::Open() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) {
    engine::Log::Error("The test scene has no UIScreenController", this);
    co_return;
  }
  c->SwitchScreen(screenName);
  co_await engine::WaitForSeconds(popupDelay);
  if (!popupName.empty()) c->QueuePopup(popupName);
}
