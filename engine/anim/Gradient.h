#pragma once
// Colour over a 0..1 range, straight between keys.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct GradientColorKey {
  float time = 0;
  Color color = Color::White();
  template <class A>
  void Fields(A& a) {
    a("time", time);
    a("color", color);
  }
};

struct Gradient {
  // Sorted by time; white without keys.
  std::vector<GradientColorKey> colorKeys;

  Color Evaluate(float t) const;
  static Gradient Between(Color from, Color to);

  template <class A>
  void Fields(A& a) {
    a("colorKeys", colorKeys);
  }
};

}  // namespace engine
