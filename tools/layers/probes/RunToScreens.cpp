// Scratch source compiled as the run's own: a header of the screens above it must not be found.
#include "src/ui/UIScreenController.h"
