#pragma once
// Registers every engine module's component types. A program calls it (or the game's
// RegisterGameTypes, which calls it) once at start-up, before any scene is loaded.

#include "engine/anim/RegisterAnimTypes.h"
#include "engine/audio/RegisterAudioTypes.h"
#include "engine/core/RegisterCoreTypes.h"
#include "engine/physics/RegisterPhysicsTypes.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/ui/RegisterUiTypes.h"

namespace engine {

inline void RegisterTypes() {
  RegisterCoreTypes();
  RegisterPhysicsTypes();
  RegisterAnimTypes();
  RegisterAudioTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
}

}  // namespace engine
