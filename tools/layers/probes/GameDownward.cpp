// Scratch source compiled as the screen framework's own: headers of the subsystems below build.
#include "src/app/OrbisSdk.h"
#include "src/common/PropType.h"
#include "src/track/TrackController.h"
#include "src/ui/UIScreenController.h"
