#pragma once
// The character selection screen "CharacterScreen". This is its least working form: a title, a
// coming-soon line and the way out; the feature proper replaces it.

#include "src/ui/ComingSoonScreen.h"

class CharacterScreen : public ComingSoonScreen {
  ENGINE_COMPONENT(CharacterScreen)

 public:
  template <class A>
  void Fields(A& a) {
    ComingSoonScreen::Fields(a);
  }
  static void Methods(engine::MethodTable<CharacterScreen>& m) { AddMethods(m); }
  // Adds the currency bar.
  void Init() override;
};
