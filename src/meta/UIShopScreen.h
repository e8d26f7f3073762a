#pragma once
// The shop screen "CoinsUI_shop". This is its least working form: a title, a
// coming-soon line and the way out; the feature proper replaces it.

#include "src/ui/ComingSoonScreen.h"

class UIShopScreen : public ComingSoonScreen {
  ENGINE_COMPONENT(UIShopScreen)

 public:
  template <class A>
  void Fields(A& a) {
    ComingSoonScreen::Fields(a);
  }
  static void Methods(engine::MethodTable<UIShopScreen>& m) { AddMethods(m); }
};
