// Scratch source compiled as the run's and the pickups' own: a header of the meta-game above them
// must not be found.
#include "src/meta/CharacterScreenManager.h"
