// Scratch source compiled as the shared vocabulary's own: a header of the profile above it must
// not be found.
#include "src/profile/PlayerInfo.h"
