/*
 * Finds the section of the path that t falls in and evaluates the Catmull-Rom cubic there.
 */
#include "src/track/CRSpline.h"

#include <algorithm>
#include <cmath>

engine::Vector3 CRSpline::Interp(float t) const {
  using engine::Vector3;
  int sections = static_cast<int>(pts.size()) - 3;
  if (sections < 1) return pts.empty() ? Vector3() : pts[std::min<size_t>(1, pts.size() - 1)];
  float s = t * static_cast<float>(sections);
  // Six points make 3 sections: t 0.5 gives s 1.5, so k 1 and u 0.5. At t 1 the cap gives k 2 and
  // u 1.
  int k = std::min(static_cast<int>(std::floor(s)), sections - 1);
  k = std::max(k, 0);
  float u = s - static_cast<float>(k);
  const Vector3& a = pts[k];
  const Vector3& b = pts[k + 1];
  const Vector3& c = pts[k + 2];
  const Vector3& d = pts[k + 3];
  return ((-a + b * 3.0f - c * 3.0f + d) * (u * u * u) +
          (a * 2.0f - b * 5.0f + c * 4.0f - d) * (u * u) + (c - a) * u + b * 2.0f) *
         0.5f;
}
