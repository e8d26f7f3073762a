#pragma once
// The background panel behind every screen but the main menu and the in-run screen.

#include <string>

#include "src/ui/UIBaseScreen.h"

class ShopBackgroundScreen : public UIBaseScreen {
  ENGINE_COMPONENT(ShopBackgroundScreen)

 public:
  std::string background1, background2;  // template art
  template <class A>
  void Fields(A& a) {
    UIBaseScreen::Fields(a);
    a("background1", background1);
    a("background2", background2);
  }
};
