#include "src/rewards/WheelSurfPopup.h"

ENGINE_DEFINE_COMPONENT(WheelSurfPopup)
