// Scratch source compiled as the game's subsystems' own: the composition step above them must
// not be found.
#include "src/app/start/Wiring.h"
