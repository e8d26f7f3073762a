// Scratch source compiled as the screen framework's own: a header of the meta-game's screens
// above it must not be found.
#include "src/meta/CharacterScreen.h"
