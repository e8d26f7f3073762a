#include "src/meta/CharacterScreen.h"

ENGINE_DEFINE_COMPONENT(CharacterScreen)

void CharacterScreen::Init() {
  ComingSoonScreen::Init();
  InitializeCoinbox(true, true, true, true, true, false);
}
