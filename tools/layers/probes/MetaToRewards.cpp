// Scratch source compiled as the meta-game's own: a header of the rewards above it must not be
// found.
#include "src/rewards/FreeRewardManager.h"
