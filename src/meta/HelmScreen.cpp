#include "src/meta/HelmScreen.h"

ENGINE_DEFINE_COMPONENT(HelmScreen)
