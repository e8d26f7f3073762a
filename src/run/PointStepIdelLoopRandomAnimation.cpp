/*
 * Draws a clip on arrival and another whenever the current one runs out. It does not ask to move
 * on, so something outside the step has to end it.
 */
#include "src/run/PointStepIdelLoopRandomAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace points {

ENGINE_DEFINE_COMPONENT(IdelLoopRandomAnimation)

void IdelLoopRandomAnimation::OnInit(PointsManager& m) {
  for (const auto& c : randomClip) AddClips(m, {c});
}

void IdelLoopRandomAnimation::Draw(PointsManager& m) {
  int n = static_cast<int>(randomClip.size());
  if (n == 0) return;
  int i = engine::Random::Range(0, n);
  // A repeat shifts to the next entry: drawing 2 again out of 3 gives 0. A lone clip comes back to
  // itself and plays again.
  if (ClipName(randomClip[static_cast<size_t>(i)]) == playing) i = (i + 1) % n;
  const auto& c = randomClip[static_cast<size_t>(i)];
  playing = ClipName(c);
  if (PointAnimationCtrl* ctrl = m.targetAnim.Get()) ctrl->Play(playing);
  time = Length(c);
}

void IdelLoopRandomAnimation::OnStart(PointsManager& m) {
  // Forgets the last visit's clip, so it does not limit the first draw of this one.
  playing.clear();
  Draw(m);
}

bool IdelLoopRandomAnimation::OnUpdate(PointsManager& m) {
  time -= engine::Time::DeltaTime();
  if (time <= 0) Draw(m);
  return false;
}

void IdelLoopRandomAnimation::OnWholeEnd(PointsManager& m) {
  for (const auto& c : randomClip) RemoveClips(m, removeClipAtLast, {c});
}

}  // namespace points
