#include "src/run/CharacterState.h"

ENGINE_REGISTER_COMPONENT(CharacterState)

engine::Routine CharacterState::Begin() {
  co_await engine::NextFrame();
}
