#pragma once
// Key-framed float curves evaluated by Hermite interpolation between keys.

#include <string_view>
#include <vector>

#include "engine/core/Enum.h"

namespace engine {

// How time outside a clip or curve maps back into it. Clamp is another name for Once.
ENGINE_ENUM(WrapMode, int, Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4,
            ClampForever = 8)

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key

  Keyframe() = default;
  Keyframe(float t, float v) : time(t), value(v) {}
  Keyframe(float t, float v, float in, float out)
      : time(t), value(v), inTangent(in), outTangent(out) {}

  template <class A>
  void Fields(A& a) {
    a("time", time);
    a("value", value);
    a("inTangent", inTangent);
    a("outTangent", outTangent);
  }
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keyframes);

  // Straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: starts and ends slowly.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // 0 for a curve without keys; the key's value for a single key. An infinite tangent holds
  // the left key's value up to the next key (a step).
  float Evaluate(float time) const;

  // Inserts in time order; a key at an existing time replaces it. Returns its index.
  int AddKey(const Keyframe& key);
  // A key with flat tangents.
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  void RemoveKey(int index);
  int length() const { return static_cast<int>(keys.size()); }
  const Keyframe& operator[](int i) const { return keys[static_cast<size_t>(i)]; }
  // Sets each key's tangents to the slopes towards its neighbours (straight segments).
  void SetLinearTangents();
  // Keeps keys in time order; call after editing keys directly.
  void SortKeys();
  float FirstTime() const { return keys.empty() ? 0.0f : keys.front().time; }
  float LastTime() const { return keys.empty() ? 0.0f : keys.back().time; }

  std::vector<Keyframe> keys;
  WrapMode preWrapMode = WrapMode::ClampForever;
  WrapMode postWrapMode = WrapMode::ClampForever;

  template <class A>
  void Fields(A& a) {
    a("keys", keys);
    a("preWrapMode", preWrapMode);
    a("postWrapMode", postWrapMode);
    if (a.IsReading()) SortKeys();
  }

 private:
  float WrapTime(float time) const;
};

}  // namespace engine
