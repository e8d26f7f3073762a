// Scratch source compiled as the screens' own: headers of the run and the pickups below them
// build.
#include "src/pickups/Coin.h"
#include "src/run/Game.h"
#include "src/run/RunHooks.h"
