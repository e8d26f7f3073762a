#include "src/server/RankScreen.h"

ENGINE_REGISTER_COMPONENT(RankScreen)
