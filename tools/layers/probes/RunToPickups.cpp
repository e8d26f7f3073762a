// Scratch source compiled as the run's own: a header of the pickups above it must not be found.
#include "src/pickups/IPickup.h"
