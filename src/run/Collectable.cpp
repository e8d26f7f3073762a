/*
 * Registers the abstract collectable type with the engine's component system.
 */
#include "src/run/Collectable.h"

ENGINE_DEFINE_COMPONENT(Collectable)
