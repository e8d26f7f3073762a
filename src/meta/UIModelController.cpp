#include "src/meta/UIModelController.h"

#include "src/profile/PlayerInfo.h"
#include "src/run/Character.h"
#include "src/run/CharacterModel.h"

void UIModelController::SelectCharacterForPlay(Characters::CharacterType type, int themeIndex) {
  PlayerInfo& profile = PlayerInfo::Instance();
  profile.currentCharacter(type);
  profile.currentThemeIndex(themeIndex);
  // The runner's model shows the choice at once, on the menu stage and in the next run.
  if (Character* c = Character::Instance())
    if (CharacterModel* model = c->characterModel.Get()) model->ChangeCharacterOfPlayByPlayerInfo();
}
