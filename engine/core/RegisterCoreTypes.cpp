#include "engine/core/RegisterCoreTypes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

namespace engine {

void RegisterCoreTypes() {
  ENGINE_REGISTER_COMPONENT(Transform);
}

}  // namespace engine
