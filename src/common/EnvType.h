#pragma once
// Environment kinds. The names also name the environment scenes and their data resources.

#include "engine/core/Enum.h"

ENGINE_ENUM(EnvType, int, Mine, Forest, Rock, Snow, None)
