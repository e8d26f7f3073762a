#include "src/meta/AchievementScreen.h"

ENGINE_REGISTER_COMPONENT(AchievementScreen)
