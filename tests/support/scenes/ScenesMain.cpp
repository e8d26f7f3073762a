// The scenes program: the game with the picture scenes' types and files besides, for the tests
// that picture screens with sample data (--scene NAME --show WHAT).

#include "engine/core/Resources.h"
#include "src/app/start/GameMain.h"
#include "src/app/start/RegisterGameTypes.h"
#include "tests/support/scenes/RegisterTestSceneTypes.h"

int main(int argc, char** argv) {
  RegisterGameTypes();
  RegisterTestSceneTypes();
  engine::Resources::AddSearchFolder(TestSceneAssets());
  using T = engine::AppFlag::Takes;
  return RunGame(argc, argv, "lanewild_scenes",
                 {{"--show", T::Value, "WHAT", "in the picture scenes: what to show"}});
}
