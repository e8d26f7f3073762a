// Scratch source compiled as the rewards' own, the top of the screens and the run: a header of
// the server above them must not be found.
#include "src/server/ServerManager.h"
