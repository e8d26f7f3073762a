/*
 * Steps a float or a vector towards its target with Mathf::SmoothDamp, keeping the rate of change
 * between calls so that one step carries on from the last.
 */
#include "src/run/SmoothDamp.h"

#include <cmath>

#include "engine/core/Time.h"

void SmoothDampFloat::Update() {
  Update(engine::Time::DeltaTime());
}

void SmoothDampFloat::Update(float dt) {
  float speed = valueSpeed;
  float next = engine::Mathf::SmoothDamp(value, target, speed, smoothTime, dt);
  if (std::isnan(next)) return;
  value = next;
  valueSpeed = speed;
}

void SmoothDampVector3::Update() {
  Update(engine::Time::DeltaTime());
}

void SmoothDampVector3::Update(float dt) {
  for (int i = 0; i < 3; ++i) {
    float speed = velocity[i];
    float next = engine::Mathf::SmoothDamp(value[i], target[i], speed, smoothTime, dt);
    // Axes are dropped one by one: a NaN in y leaves y and its velocity as they were while x and z
    // still move.
    if (std::isnan(next)) continue;
    value[i] = next;
    velocity[i] = speed;
  }
}
