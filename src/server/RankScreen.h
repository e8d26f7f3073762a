#pragma once
// The leaderboard screen "RankScreen". This is its least working form: a title, a
// coming-soon line and the way out; the feature proper replaces it.

#include "src/ui/ComingSoonScreen.h"

class RankScreen : public ComingSoonScreen {
  ENGINE_COMPONENT(RankScreen)

 public:
  template <class A>
  void Fields(A& a) {
    ComingSoonScreen::Fields(a);
  }
  static void Methods(engine::MethodTable<RankScreen>& m) { AddMethods(m); }
};
