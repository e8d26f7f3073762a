#include "src/meta/CharacterScreen.h"

ENGINE_REGISTER_COMPONENT(CharacterScreen)
