#pragma once
// The settings popup "SettingsPopup". This is its least working form: a title, a
// coming-soon line and the way out; the feature proper replaces it.

#include "src/ui/ComingSoonScreen.h"

class SettingsPopup : public ComingSoonScreen {
  ENGINE_COMPONENT(SettingsPopup)

 public:
  template <class A>
  void Fields(A& a) {
    ComingSoonScreen::Fields(a);
  }
  static void Methods(engine::MethodTable<SettingsPopup>& m) { AddMethods(m); }
};
