/*
 * Registers the components the picture scenes are built from and names the folder that holds their
 * assets.
 */
#include "tests/support/scenes/RegisterTestSceneTypes.h"

#include "engine/core/Component.h"
#include "tests/support/scenes/RewardsTestOpener.h"
#include "tests/support/scenes/ServerTestOpener.h"
#include "tests/support/scenes/ServicesTestOpener.h"
#include "tests/support/scenes/TestStage.h"
#include "tests/support/scenes/UITestScreen.h"

void RegisterTestSceneTypes() {
  ENGINE_REGISTER_COMPONENT(RewardsTestOpener);
  ENGINE_REGISTER_COMPONENT(ServerTestOpener);
  ENGINE_REGISTER_COMPONENT(ServicesTestOpener);
  ENGINE_REGISTER_COMPONENT(TestStage);
  ENGINE_REGISTER_COMPONENT(TestStageCamera);
  ENGINE_REGISTER_COMPONENT(UITestScreen);
  ENGINE_REGISTER_COMPONENT(UITestOpener);
}

const char* TestSceneAssets() {
  // GAME_SOURCE_DIR has to be a string literal, because it is joined to its neighbour at build
  // time; callers must not free the result.
  return GAME_SOURCE_DIR "/tests/assets";
}
