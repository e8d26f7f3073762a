/*
 * Draws a respawn mark at random and rewrites the marks' lanes when they are mirrored or forced to
 * one lane.
 */
#include "src/track/CheckPoint.h"

#include <cstdlib>

#include "engine/core/Random.h"

ENGINE_DEFINE_COMPONENT(CheckPoint)

TrackCheckPoint CheckPoint::GetRandomCheckPoint() const {
  if (points.empty()) return {};
  return points[engine::Random::Range(0, static_cast<int>(points.size()))];
}

void CheckPoint::SetPointByMirror(int mirror) {
  parameter = mirror;
  // With -1, lane 0 becomes (0 - 1) * -1 + 1 = 2 and lane 1 stays; with 1 nothing changes.
  for (auto& p : points) p.TrackNumber = (p.TrackNumber - 1) * mirror + 1;
}

void CheckPoint::SetPointBySelectorOffset(int trackNumber) {
  parameter = trackNumber;
  for (auto& p : points) p.TrackNumber = trackNumber;
}

void CheckPoint::Reset() {
  if (parameter != kNotSet) {
    if (std::abs(parameter) <= 9) {
      int mirror = parameter;
      for (auto& p : points) p.TrackNumber = (p.TrackNumber - 1) * mirror + 1;
    } else {
      for (auto& p : points) p.TrackNumber = 0;
    }
  }
  parameter = kNotSet;
}
