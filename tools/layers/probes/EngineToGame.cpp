// Scratch source compiled as the engine's top module's own: a game header must not be found.
#include "src/common/EnvType.h"
