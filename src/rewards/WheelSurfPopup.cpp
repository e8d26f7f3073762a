#include "src/rewards/WheelSurfPopup.h"

ENGINE_REGISTER_COMPONENT(WheelSurfPopup)
