#pragma once
// The season news popup "NewTipsPopup". This is its least working form: a title, a
// coming-soon line and the way out; the feature proper replaces it.

#include "src/ui/ComingSoonScreen.h"

class NewTipsPopup : public ComingSoonScreen {
  ENGINE_COMPONENT(NewTipsPopup)

 public:
  template <class A>
  void Fields(A& a) {
    ComingSoonScreen::Fields(a);
  }
  static void Methods(engine::MethodTable<NewTipsPopup>& m) { AddMethods(m); }
};
