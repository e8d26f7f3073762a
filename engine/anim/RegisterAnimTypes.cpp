#include "engine/anim/RegisterAnimTypes.h"

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/PlayableDirector.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

namespace engine {

void RegisterAnimTypes() {
  ENGINE_REGISTER_COMPONENT(Animation);
  ENGINE_REGISTER_COMPONENT(Animator);
  ENGINE_REGISTER_COMPONENT(ParticleSystem);
  ENGINE_REGISTER_COMPONENT(PlayableDirector);
}

}  // namespace engine
