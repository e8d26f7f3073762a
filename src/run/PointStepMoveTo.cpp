/*
 * Puts the actor at the target on arrival and moves on at the next update.
 */
#include "src/run/PointStepMoveTo.h"

namespace points {

ENGINE_DEFINE_COMPONENT(MoveTo)

void MoveTo::OnStart(PointsManager& m) {
  m.PutAtTarget();
}

bool MoveTo::OnUpdate(PointsManager& m) {
  m.GoToNextPoint();
  return false;
}

void MoveTo::OnImility(PointsManager& m) {
  m.PutAtPoint();
}

}  // namespace points
