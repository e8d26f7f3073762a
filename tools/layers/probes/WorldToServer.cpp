// Scratch source compiled as the screens' and the run's own: a header of the server above them
// must not be found.
#include "src/server/ServerManager.h"
