// Scratch source compiled as the profile's own: a header of the track above it must not be found.
#include "src/track/TrackController.h"
