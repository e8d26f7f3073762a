#pragma once
// Catmull-Rom spline through a piece's path points with one phantom point at each end.

#include <vector>

#include "engine/core/Math.h"

class CRSpline {
 public:
  // Needs at least 4 points.
  explicit CRSpline(std::vector<engine::Vector3> points) : pts(std::move(points)) {}
  // The point at t in [0, 1]; the first real point at 0 and the last at 1.
  engine::Vector3 Interp(float t) const;

  std::vector<engine::Vector3> pts;
};
