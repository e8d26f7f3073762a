#include "engine/audio/RegisterAudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

// Written by tools/structure/gen_register_types.py from the types this folder defines.

namespace engine {

void RegisterAudioTypes() {
  ENGINE_REGISTER_COMPONENT(AudioListener);
  ENGINE_REGISTER_COMPONENT(AudioSource);
}

}  // namespace engine
