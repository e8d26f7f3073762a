/*
 * Two small generators whose progress runs from 0 to 1 and stays there until a restart. The shake
 * adds a random step to a running offset each frame and scales it by the time left, while the
 * wobble reads two curves at its current progress.
 */
#include "src/run/CameraShakeController.h"

#include <algorithm>

#include "engine/core/Random.h"

namespace {

// Draws points in a cube and keeps the first inside the unit sphere, so the cube's corners favour
// no direction.
engine::Vector3 InsideUnitSphere() {
  for (;;) {
    engine::Vector3 p(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                      engine::Random::Range(-1.0f, 1.0f));
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1) return p;
  }
}

float Advance(float time, float length, float deltaTime) {
  // With a length of 0.5 s and frames of 0.02 s, progress grows by 0.04 a frame. A length of zero
  // or less finishes at once, which also avoids the division.
  return length > 0 ? std::min(time + deltaTime / length, 1.0f) : 1.0f;
}

}  // namespace

void CameraShakeController::Shake() {
  AnimationTime = 0;
  offset_ = engine::Vector3();
}

engine::Vector3 CameraShakeController::UpdateShakeController(float deltaTime) {
  offset_ = offset_ + InsideUnitSphere() * ShakeIntensity;
  float before = AnimationTime;
  AnimationTime = Advance(AnimationTime, ShakeLength, deltaTime);
  // The progress from before the step is used, so the first frame after Shake has full strength;
  // at progress 1 the result is zero.
  return offset_ * ((1 - before) * deltaTime);
}

void CameraWobbleController::Wobble() {
  AnimationTime = 0;
}

engine::Vector3 CameraWobbleController::UpdateWobbleController(float deltaTime) {
  engine::Vector3 out(-curveX.Evaluate(AnimationTime) * WobbleIntensity,
                      curveY.Evaluate(AnimationTime) * WobbleIntensity, 0);
  AnimationTime = Advance(AnimationTime, WobbleLength, deltaTime);
  return out;
}
