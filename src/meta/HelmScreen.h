#pragma once
// The helmet selection screen "HelmScreen". This is its least working form: a title, a
// coming-soon line and the way out; the feature proper replaces it.

#include "src/ui/ComingSoonScreen.h"

class HelmScreen : public ComingSoonScreen {
  ENGINE_COMPONENT(HelmScreen)

 public:
  template <class A>
  void Fields(A& a) {
    ComingSoonScreen::Fields(a);
  }
  static void Methods(engine::MethodTable<HelmScreen>& m) { AddMethods(m); }
  // Adds the currency bar.
  void Init() override;
};
