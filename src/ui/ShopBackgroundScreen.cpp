#include "src/ui/ShopBackgroundScreen.h"

ENGINE_REGISTER_COMPONENT(ShopBackgroundScreen)
