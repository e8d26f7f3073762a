/*
 * Starts the idle animations on arrival and stops them on leaving; the step does not move on by
 * itself.
 */
#include "src/run/PointStepPlayerAvatarAnimation.h"

#include "src/run/Character.h"

namespace points {

ENGINE_DEFINE_COMPONENT(PlayerAvatarAnimation)

CharacterModel* PlayerAvatarAnimation::Avatar() {
  // Looked up when first needed and then kept; while there is no runner, each call tries again.
  if (!avatar)
    if (Character* c = Character::Instance()) avatar = c->characterModel;
  return avatar.Get();
}

void PlayerAvatarAnimation::OnStart(PointsManager&) {
  if (CharacterModel* a = Avatar()) a->StartIdleAnimations();
}

void PlayerAvatarAnimation::OnEnd(PointsManager&) {
  if (CharacterModel* a = Avatar()) a->StopIdleAnimations();
}

}  // namespace points
