// Scratch source compiled as the run's own: a header of the meta-game above it must not be found.
#include "src/meta/CharacterScreenManager.h"
