// The main of the game's test programs: the engine's, the game's and the picture scenes' types
// registered, the picture scenes' files found beside the game's, then every test.

#include <gtest/gtest.h>

#include "engine/core/Resources.h"
#include "src/app/start/RegisterGameTypes.h"
#include "tests/support/scenes/RegisterTestSceneTypes.h"

int main(int argc, char** argv) {
  RegisterGameTypes();
  RegisterTestSceneTypes();
  engine::Resources::AddSearchFolder(TestSceneAssets());
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
