#include "src/meta/HelmScreen.h"

ENGINE_DEFINE_COMPONENT(HelmScreen)

void HelmScreen::Init() {
  ComingSoonScreen::Init();
  InitializeCoinbox(true, true, true, true, true, false);
}
