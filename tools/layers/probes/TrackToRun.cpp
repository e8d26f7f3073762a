// Scratch source compiled as the track's own: a header of the run above it must not be found.
#include "src/run/Game.h"
