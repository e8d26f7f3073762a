#pragma once
// The menu and run character model. This is its least working form: selecting for play sets
// the profile's selection; the model controller proper also rebuilds the model.

#include "src/profile/Characters.h"

class UIModelController {
 public:
  static void SelectCharacterForPlay(Characters::CharacterType type, int themeIndex);
};
