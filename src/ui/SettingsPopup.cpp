#include "src/ui/SettingsPopup.h"

ENGINE_REGISTER_COMPONENT(SettingsPopup)
