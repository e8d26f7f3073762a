#include "src/meta/HelmScreen.h"

ENGINE_REGISTER_COMPONENT(HelmScreen)
