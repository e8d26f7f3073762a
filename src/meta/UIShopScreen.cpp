#include "src/meta/UIShopScreen.h"

ENGINE_REGISTER_COMPONENT(UIShopScreen)
