/*
 * Poses the actor on arrival and moves on at the next update, with the clip left at zero speed.
 */
#include "src/run/PointStepSample.h"

namespace points {

ENGINE_DEFINE_COMPONENT(Sample)

void Sample::OnInit(PointsManager& m) {
  AddClips(m, {idelClip});
}

void Sample::OnStart(PointsManager& m) {
  if (PointAnimationCtrl* c = m.targetAnim.Get()) c->Sample(ClipName(idelClip), frame);
}

bool Sample::OnUpdate(PointsManager& m) {
  m.GoToNextPoint();
  return false;
}

void Sample::OnWholeEnd(PointsManager& m) {
  RemoveClips(m, removeClipAtLast, {idelClip});
}

}  // namespace points
