#pragma once
// The menu and run character model: selecting for play sets the profile's selection and shows
// it on the runner's model.

#include "src/profile/Characters.h"

class UIModelController {
 public:
  static void SelectCharacterForPlay(Characters::CharacterType type, int themeIndex);
};
