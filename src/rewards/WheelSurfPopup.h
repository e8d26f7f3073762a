#pragma once
// The lottery wheel popup "WheelSurfPopup". This is its least working form: a title, a
// coming-soon line and the way out; the feature proper replaces it.

#include "src/ui/ComingSoonScreen.h"

class WheelSurfPopup : public ComingSoonScreen {
  ENGINE_COMPONENT(WheelSurfPopup)

 public:
  template <class A>
  void Fields(A& a) {
    ComingSoonScreen::Fields(a);
  }
  static void Methods(engine::MethodTable<WheelSurfPopup>& m) { AddMethods(m); }
};
