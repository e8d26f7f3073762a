/*
 * Marks the actor as waiting and stops its animation on entry.
 */
#include "src/run/PointStepWait.h"

namespace points {

ENGINE_DEFINE_COMPONENT(Wait)

void Wait::OnStart(PointsManager& m) {
  m.SetWait(true);
  if (PointAnimationCtrl* c = m.targetAnim.Get()) c->Stop();
}

}  // namespace points
