#include "src/ui/SettingsPopup.h"

ENGINE_DEFINE_COMPONENT(SettingsPopup)
