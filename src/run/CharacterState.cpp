/*
 * Supplies the default Begin routine, which waits one frame and then finishes.
 */
#include "src/run/CharacterState.h"

ENGINE_DEFINE_COMPONENT(CharacterState)

engine::Routine CharacterState::Begin() {
  co_await engine::NextFrame();
}
