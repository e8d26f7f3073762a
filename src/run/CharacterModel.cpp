#include "src/run/CharacterModel.h"

#include "engine/anim/Animation.h"

ENGINE_REGISTER_COMPONENT(CharacterModel)

engine::Animation* CharacterModel::Animation() {
  if (!characterAnimation) characterAnimation = GetComponentInChildren<engine::Animation>(true);
  return characterAnimation.Get();
}
