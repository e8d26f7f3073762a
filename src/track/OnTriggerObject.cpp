#include "src/track/OnTriggerObject.h"

ENGINE_REGISTER_COMPONENT(OnTriggerObject)
