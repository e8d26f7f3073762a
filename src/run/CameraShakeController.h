#pragma once
// Small shake and wobble generators: each restarts on demand and, stepped once a frame, gives
// the offset to add to what it shakes, fading out over its length.

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Math.h"

class CameraShakeController {
 public:
  float AnimationTime = 1;
  float ShakeIntensity = 1;
  float ShakeLength = 0.5f;

  void Shake();
  // The frame's offset: a random walk scaled by what is left of the shake and the frame time.
  engine::Vector3 UpdateShakeController(float deltaTime);

 private:
  engine::Vector3 offset_;
};

class CameraWobbleController {
 public:
  float AnimationTime = 1;
  float WobbleIntensity = 1;
  float WobbleLength = 0.5f;
  engine::AnimationCurve curveX, curveY;

  void Wobble();
  // The frame's offset read from the two curves at the wobble's time.
  engine::Vector3 UpdateWobbleController(float deltaTime);
};
