#pragma once
// Respawn marks inside a piece: lane and distance from the piece's start.

#include <climits>
#include <vector>

#include "engine/core/Component.h"

struct TrackCheckPoint {
  int TrackNumber = 0;  // lane 0..2
  float Z = 0;          // from the start of the piece, in run distance

  template <class A>
  void Fields(A& a) {
    a("TrackNumber", TrackNumber);
    a("Z", Z);
  }
};

// A set of alternative check points; the piece's activation draws one of them.
class CheckPoint : public engine::Component {
  ENGINE_COMPONENT(CheckPoint)

 public:
  static constexpr int kNotSet = INT_MIN;

  std::vector<TrackCheckPoint> points;
  // kNotSet, or the last mirror sign or forced lane applied.
  int parameter = kNotSet;

  template <class A>
  void Fields(A& a) {
    a("points", points);
    a("parameter", parameter);
  }

  // One of the points, drawn uniformly; the caller makes sure there is one.
  TrackCheckPoint GetRandomCheckPoint() const;
  // Lanes mirrored about the middle lane when mirror is -1.
  void SetPointByMirror(int mirror);
  void SetPointBySelectorOffset(int trackNumber);
  // Authoring reset: undoes a mirror (a larger parameter forces lane 0) and clears parameter.
  void Reset();
};
