// Scratch source compiled as the pickups' own: a header of the screens above them must not be
// found.
#include "src/ui/UIScreenController.h"
