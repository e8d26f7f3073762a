// Scratch source compiled as the pickups' own: headers of the run below them build.
#include "src/pickups/PowerupModifiers.h"
#include "src/run/Character.h"
#include "src/run/Game.h"
#include "src/run/RunHooks.h"
