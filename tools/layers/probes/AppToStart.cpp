// Scratch source compiled as the app services' own: the start-up inside their folder sits above
// them and must not be found.
#include "src/app/start/GlobalInit.h"
