#include "src/ui/MissionListView.h"

ENGINE_REGISTER_COMPONENT(MissionListView)
