#pragma once
// The lottery wheel's draw and its turn to a stop, kept apart from the popup so that both can be
// checked frame by frame. The turn accelerates to a top speed, cruises and decelerates so that
// it covers a distance in degrees; the pointer swings F times per half turn of the wheel, more
// weakly as the wheel slows.

#include <vector>

#include "engine/core/Random.h"

namespace wheel {

// The first slot whose running sum of weights reaches r, r drawn from 0 to the truncated total
// inclusive; slot 0 when none does (so r = 0 picks slot 0 even at weight 0).
int Draw(const std::vector<float>& weights, engine::RandomSource& rng);

// A stop point inside the slot that starts at s and is w units wide, 2 units clear of its
// borders; the slot's centre when it is too narrow for that.
float StopPoint(int s, int w, engine::RandomSource& rng);

// The pointer's swing for a wheel angle: rises from 0 to delta and back F times per half turn;
// 0 when F <= 0 or delta <= 0.
float ClampAngel(float x, int frequency, float delta);

struct Turn {
  // Set by Start.
  float D = 0, V = 0, acc = 0, dec = 0;
  float tA = 0, tC = 0, tD = 0, T = 0;
  bool clockwise = true;
  // Running state.
  float t = 0, v = 0;
  float angle = 0;  // the wheel's z angle in degrees
  bool running = false;

  // travel: the angle to travel; start: the wheel's z angle now; V: the top speed. A distance
  // too short to reach V lowers the top speed so that speeding up and slowing down cover it.
  void Start(float travel, float start, float V, float acc, float dec, bool clockwise);
  // One frame of dt seconds; returns the speed after it. When the time is up the last
  // correction is applied and running turns false.
  float Step(float dt);
};

}  // namespace wheel
