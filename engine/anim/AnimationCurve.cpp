/*
 * Evaluates key-framed curves: Evaluate deals with empty and single-key curves, WrapTime maps the
 * time into the key range, and Hermite blends between the two keys around it. The lookups are
 * binary searches, so keys must be in time order; the constructor sorts them, AddKey inserts in
 * place, and SortKeys restores the order after keys are edited directly.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

namespace {

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  // s runs from 0 to 1 between the keys. Tangents are slopes per unit of time, hence the factor dt
  // below. Going from 0 to 1 with flat tangents, s = 0.25 gives 0.15625.
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keyframes) : keys(std::move(keyframes)) {
  SortKeys();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

void AnimationCurve::SortKeys() {
  // A stable sort keeps the two sides of a jump, keys at one time, in their given order.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys.begin(), keys.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys.end() && it->time == key.time) {
    *it = key;
  } else {
    it = keys.insert(it, key);
  }
  return static_cast<int>(it - keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys.erase(keys.begin() + index);
}

void AnimationCurve::SetLinearTangents() {
  for (size_t i = 0; i < keys.size(); ++i) {
    if (i > 0) {
      float dt = keys[i].time - keys[i - 1].time;
      keys[i].inTangent = dt > 0 ? (keys[i].value - keys[i - 1].value) / dt : 0.0f;
    }
    if (i + 1 < keys.size()) {
      float dt = keys[i + 1].time - keys[i].time;
      keys[i].outTangent = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0.0f;
    }
  }
  if (!keys.empty()) {
    // The outer tangents of the end keys have no neighbour and copy the inner slope.
    keys.front().inTangent = keys.size() > 1 ? keys.front().outTangent : 0.0f;
    keys.back().outTangent = keys.size() > 1 ? keys.back().inTangent : 0.0f;
  }
}

float AnimationCurve::WrapTime(float time) const {
  float first = keys.front().time, last = keys.back().time;
  float span = last - first;
  if (span <= 0) return first;
  // A time inside the range takes Once, whose clamp leaves it as it is.
  WrapMode mode = time < first ? preWrapMode : (time > last ? postWrapMode : WrapMode::Once);
  switch (mode) {
    // With keys from 1 to 3, time 3.5 becomes 1.5 in Loop and 2.5 in PingPong.
    case WrapMode::Loop:
      return first + Mathf::Repeat(time - first, span);
    case WrapMode::PingPong:
      return first + Mathf::PingPong(time - first, span);
    default:
      return Mathf::Clamp(time, first, last);
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0.0f;
  if (keys.size() == 1 || !std::isfinite(time)) return keys.front().value;
  float t = WrapTime(time);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // t now lies strictly between the first and last key, so both it and it - 1 are valid.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const Keyframe& k) { return v < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  return Hermite(a, b, t);
}

}  // namespace engine
