#pragma once
// The achievements screen "AchievementScreen". This is its least working form: a title, a
// coming-soon line and the way out; the feature proper replaces it.

#include "src/ui/ComingSoonScreen.h"

class AchievementScreen : public ComingSoonScreen {
  ENGINE_COMPONENT(AchievementScreen)

 public:
  template <class A>
  void Fields(A& a) {
    ComingSoonScreen::Fields(a);
  }
  static void Methods(engine::MethodTable<AchievementScreen>& m) { AddMethods(m); }
};
