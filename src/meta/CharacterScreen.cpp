#include "src/meta/CharacterScreen.h"

ENGINE_DEFINE_COMPONENT(CharacterScreen)
