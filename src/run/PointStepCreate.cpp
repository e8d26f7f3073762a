/*
 * Counts down a random delay drawn on arrival, then creates the model and moves on.
 */
#include "src/run/PointStepCreate.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace points {

ENGINE_DEFINE_COMPONENT(Create)

void Create::OnStart(PointsManager&) {
  time = engine::Random::Range(minInterval, maxInterval);
}

bool Create::OnUpdate(PointsManager& m) {
  time -= engine::Time::DeltaTime();
  if (time > 0) return false;
  // Shares the skip handler, so a step that waited and one skipped through create the same model.
  OnImility(m);
  m.GoToNextPoint();
  return false;
}

void Create::OnImility(PointsManager& m) {
  m.InitializedModel(engine::Vector3(), engine::Quaternion::Euler(engine::Vector3(0, 180, 0)));
}

}  // namespace points
