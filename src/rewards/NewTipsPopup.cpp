/*
 * Defines the component; its behaviour comes from the base, ComingSoonScreen.
 */
#include "src/rewards/NewTipsPopup.h"

ENGINE_DEFINE_COMPONENT(NewTipsPopup)
