#include "src/meta/UIModelController.h"

#include "src/profile/PlayerInfo.h"

void UIModelController::SelectCharacterForPlay(Characters::CharacterType type, int themeIndex) {
  PlayerInfo& profile = PlayerInfo::Instance();
  profile.currentCharacter(type);
  profile.currentThemeIndex(themeIndex);
}
