#pragma once
// The widget showcase of the test scene "UITest": a screen with the currency bar, opened with a
// popup in front of it. It exercises the toolkit and the navigation on a real window.

#include <string>

#include "src/ui/UIBaseScreen.h"

class UITestScreen : public UIBaseScreen {
  ENGINE_COMPONENT(UITestScreen)

 public:
  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
  }
  void Init() override;
};

// Opens a screen at start and queues a popup a moment later.
class UITestOpener : public engine::Component {
  ENGINE_COMPONENT(UITestOpener)

 public:
  std::string screenName = "UITestScreen";
  std::string popupName = "UITestPopup";
  float popupDelay = 0.4f;
  template <class A>
  void Fields(A& a) {
    a("screenName", screenName);
    a("popupName", popupName);
    a("popupDelay", popupDelay);
  }
  void Start() override;

 private:
  engine::Routine Open();
};
