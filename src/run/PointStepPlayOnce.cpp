/*
 * Plays the clip for the actor's sex on arrival and moves on once its length has passed.
 */
#include "src/run/PointStepPlayOnce.h"

#include "engine/core/Time.h"

namespace points {

ENGINE_DEFINE_COMPONENT(PlayOnce)

void PlayOnce::OnInit(PointsManager& m) {
  AddClips(m, {man_animClip, woman_animClip});
}

void PlayOnce::OnStart(PointsManager& m) {
  const auto& c = BySex(m, man_animClip, woman_animClip);
  // A missing clip has length 0, so the first update moves on.
  time = Length(c);
  if (PointAnimationCtrl* ctrl = m.targetAnim.Get()) ctrl->Play(ClipName(c));
}

bool PlayOnce::OnUpdate(PointsManager& m) {
  time -= engine::Time::DeltaTime();
  if (time <= 0) m.GoToNextPoint();
  return false;
}

void PlayOnce::OnWholeEnd(PointsManager& m) {
  RemoveClips(m, removeClipAtLast, {man_animClip, woman_animClip});
}

}  // namespace points
