// Scratch source compiled as the screen framework's own: a header of the rewards above it must
// not be found.
#include "src/rewards/TrialManager.h"
