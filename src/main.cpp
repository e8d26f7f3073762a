// The game executable.

#include "src/app/start/GameMain.h"
#include "src/app/start/RegisterGameTypes.h"

// Types are registered before RunGame, so the game starts with them known.
int main(int argc, char** argv) {
  RegisterGameTypes();
  return RunGame(argc, argv, "lanewild");
}
