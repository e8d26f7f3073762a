// Scratch source compiled as the meta-game's own: headers of the screen framework and the
// profile below it build.
#include "src/meta/CharacterScreen.h"
#include "src/profile/PlayerInfo.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIScreenController.h"
