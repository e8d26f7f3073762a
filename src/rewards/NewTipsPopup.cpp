#include "src/rewards/NewTipsPopup.h"

ENGINE_REGISTER_COMPONENT(NewTipsPopup)
