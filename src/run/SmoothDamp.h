#pragma once
// Critically damped followers of a target value, updated once per frame by their user.

#include "engine/core/Math.h"

class SmoothDampFloat {
 public:
  SmoothDampFloat(float value, float smoothTime)
      : smoothTime(smoothTime), target(value), value(value) {}
  float SmoothTime() const { return smoothTime; }
  void SetSmoothTime(float t) { smoothTime = t; }
  float Target() const { return target; }
  void SetTarget(float t) { target = t; }
  float Value() const { return value; }
  void SetValue(float v) { value = v; }
  // One step of the frame's length; a result that is not a number is dropped.
  void Update();
  void Update(float deltaTime);

  float smoothTime, target, value, valueSpeed = 0;
};

class SmoothDampVector3 {
 public:
  SmoothDampVector3(engine::Vector3 value, float smoothTime)
      : smoothTime(smoothTime), target(value), value(value) {}
  void Update();
  void Update(float deltaTime);

  float smoothTime;
  engine::Vector3 target, value, velocity;
};
