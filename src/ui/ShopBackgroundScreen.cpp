/*
 * Registers the background screen component; its behaviour comes from UIBaseScreen.
 */
#include "src/ui/ShopBackgroundScreen.h"

ENGINE_DEFINE_COMPONENT(ShopBackgroundScreen)
