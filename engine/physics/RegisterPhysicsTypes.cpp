#include "engine/physics/RegisterPhysicsTypes.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

namespace engine {

void RegisterPhysicsTypes() {
  ENGINE_REGISTER_COMPONENT(BoxCollider);
  ENGINE_REGISTER_COMPONENT(CapsuleCollider);
  ENGINE_REGISTER_COMPONENT(CharacterController);
  ENGINE_REGISTER_COMPONENT(Collider);
  ENGINE_REGISTER_COMPONENT(Rigidbody);
  ENGINE_REGISTER_COMPONENT(SphereCollider);
}

}  // namespace engine
