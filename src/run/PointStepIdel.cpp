/*
 * Plays the idle clip for a random time drawn on arrival, then moves on. The clip is added in
 * OnInit, before it can be played, and is taken away in OnWholeEnd if the step asks for that.
 */
#include "src/run/PointStepIdel.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace points {

ENGINE_DEFINE_COMPONENT(Idel)

void Idel::OnInit(PointsManager& m) {
  AddClips(m, {idelClip});
}

void Idel::OnStart(PointsManager& m) {
  time = engine::Random::Range(minInterval, maxInterval);
  if (PointAnimationCtrl* c = m.targetAnim.Get()) c->Play(ClipName(idelClip));
}

bool Idel::OnUpdate(PointsManager& m) {
  time -= engine::Time::DeltaTime();
  if (time <= 0) m.GoToNextPoint();
  return false;
}

void Idel::OnWholeEnd(PointsManager& m) {
  RemoveClips(m, removeClipAtLast, {idelClip});
}

}  // namespace points
