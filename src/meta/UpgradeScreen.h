#pragma once
// The upgrades screen "UpgradesUI_shop". This is its least working form: the offer the profile
// reads, and a screen with a title, a coming-soon line and the way back.

#include "src/pickups/PropType.h"
#include "src/ui/ComingSoonScreen.h"

class UpgradeScreen : public ComingSoonScreen {
  ENGINE_COMPONENT(UpgradeScreen)

 public:
  template <class A>
  void Fields(A& a) {
    ComingSoonScreen::Fields(a);
  }
  static void Methods(engine::MethodTable<UpgradeScreen>& m) { AddMethods(m); }

  // The upgrade offered free this launch; _notset when none.
  static PropType& curFreeType();
};
