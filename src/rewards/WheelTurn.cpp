/*
 * Chooses a slot, a point within it and the motion that brings the wheel there. Start works out
 * the phases of the turn once, then Step advances angle and v frame by frame. Until Start has set
 * running, Step does nothing.
 */
#include "src/rewards/WheelTurn.h"

#include <cmath>

namespace wheel {

// With weights 1, 3 and 2 the sums are 1, 4 and 6, and r runs from 0 to 6: slot 1 wins on 2, 3 and
// 4.
int Draw(const std::vector<float>& weights, engine::RandomSource& rng) {
  float total = 0;
  std::vector<float> sums;
  sums.reserve(weights.size());
  for (float w : weights) sums.push_back(total += w);
  int r = rng.Range(0, static_cast<int>(total) + 1);
  for (size_t i = 0; i < sums.size(); ++i)
    if (sums[i] >= static_cast<float>(r)) return static_cast<int>(i);
  return 0;
}

float StopPoint(int s, int w, engine::RandomSource& rng) {
  if (w <= 4) return static_cast<float>(s) + static_cast<float>(w) / 2;
  return static_cast<float>(rng.Range(s + 2, s + w - 2));
}

float ClampAngel(float x, int frequency, float delta) {
  if (frequency <= 0 || delta <= 0) return 0;
  float r = std::fmod(x + 360, 360.0f);
  if (r < 0) r += 360;
  for (int k = 0; k < frequency; ++k) {
    float a = 2 * k * delta, b = (2 * k + 1) * delta, c = (2 * k + 2) * delta;
    if (a < r && r <= b) return r - a;
    if (b < r && r <= c) return c - r;
  }
  return 0;
}

namespace {
// A speed u changed at rate k for h seconds; a result beyond the top speed gives the top speed.
float CalcSpeed(float u, float k, float h, float top) {
  float out = u + k * h;
  return std::fabs(out) > std::fabs(top) ? top : out;
}
}  // namespace

void Turn::Start(float travel, float start, float speed, float a, float d, bool cw) {
  D = travel + start;
  V = speed;
  acc = a;
  dec = d;
  clockwise = cw;
  angle = start;
  t = 0;
  v = 0;
  running = true;
  if (V <= 0 || acc <= 0 || dec <= 0) {
    // Nothing to turn with: the wheel stops where it was sent at once.
    tA = tC = tD = T = 0;
    // running stays true, so the next Step makes the whole jump by D and ends the turn.
    return;
  }
  tA = V / acc;
  tD = V / dec;
  // Cruising covers what both ramps leave: at 720 with rates 720 and 240 they take 1440 degrees,
  // so D = 1530 leaves 90, or 0.125 seconds.
  tC = (D - acc * tA * tA / 2 - dec * tD * tD / 2) / V;
  if (tC < 0) {
    // With the same rates, D = 360 lowers V to 360: 90 degrees speeding up and 270 slowing down.
    V = D > 0 ? std::sqrt(2 * D * acc * dec / (acc + dec)) : 0;
    tA = V / acc;
    tD = V / dec;
    tC = 0;
  }
  T = tA + tC + tD;
}

float Turn::Step(float dt) {
  if (!running) return 0;
  float sign = clockwise ? -1.0f : 1.0f;
  if (t >= T) {
    angle += sign * (T > 0 ? (t - T) * v / 2 : D);
    running = false;
    return v;
  }
  float nv = 0, step = 0;
  if (t + dt <= tA) {
    nv = CalcSpeed(v, acc, dt, V);
    step = std::fabs(dt * (v + nv) / 2);
  } else if (t >= tA + tC) {
    nv = CalcSpeed(v, -dec, dt, V);
    step = std::fabs(dt * (v + nv) / 2);
  } else {
    nv = V;
    step = dt * nv;
    // The frame began while speeding up, so the distance not covered before tA is taken off.
    if (v < V) step -= (tA - t) * (V - v) / 2;
    float over = t + dt - tA - tC;
    if (over > 0) {
      nv = CalcSpeed(V, -dec, over, V);
      step -= (V - nv) * over;
    }
  }
  angle += sign * step;
  v = nv;
  t += dt;
  return nv;
}

}  // namespace wheel
