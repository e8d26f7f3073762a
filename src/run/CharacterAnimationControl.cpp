/*
 * Awake caches the object's animation, and Play and Speed go through that reference, silently
 * doing nothing while it is empty.
 */
#include "src/run/CharacterAnimationControl.h"

#include "engine/core/GameObject.h"

ENGINE_DEFINE_COMPONENT(CharacterAnimationControl)
void CharacterAnimationControl::Methods(engine::MethodTable<CharacterAnimationControl>& m) {
  // Speed is not registered here, so this table exposes Play alone.
  m.Add("Play", &CharacterAnimationControl::Play);
}

void CharacterAnimationControl::Awake() {
  animationComponent = GetComponent<engine::Animation>();
}

void CharacterAnimationControl::Play(const std::string& clipName) {
  if (engine::Animation* a = animationComponent.Get()) a->Play(clipName);
}

void CharacterAnimationControl::Speed(const std::string& clipName, float speed) {
  // A null state skips the write.
  if (engine::Animation* a = animationComponent.Get())
    if (engine::AnimationState* s = a->State(clipName)) s->speed = speed;
}
