// Scratch source compiled as the app services' own: a header of the screens above must not be
// found.
#include "src/ui/UIScreenController.h"
