// Scratch source compiled as the rewards' own, the top of the game's subsystems below the menu
// services: the composition step above them must not be found.
#include "src/app/start/Wiring.h"
