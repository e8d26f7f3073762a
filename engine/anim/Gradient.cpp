/*
 * Finds the colour at a time by walking the sorted keys, holding the end colours outside their
 * range.
 */
#include "engine/anim/Gradient.h"

namespace engine {

Color Gradient::Evaluate(float t) const {
  if (colorKeys.empty()) return Color::White();
  if (t <= colorKeys.front().time) return colorKeys.front().color;
  for (size_t i = 1; i < colorKeys.size(); ++i) {
    const GradientColorKey& a = colorKeys[i - 1];
    const GradientColorKey& b = colorKeys[i];
    if (t <= b.time) {
      float span = b.time - a.time;
      // Between keys at 0.2 and 0.6, t = 0.3 blends with weight 0.1 / 0.4 = 0.25.
      return Color::Lerp(a.color, b.color, span > 0 ? (t - a.time) / span : 1.0f);
    }
  }
  return colorKeys.back().color;
}

Gradient Gradient::Between(Color from, Color to) {
  Gradient g;
  g.colorKeys = {{0, from}, {1, to}};
  return g;
}

}  // namespace engine
