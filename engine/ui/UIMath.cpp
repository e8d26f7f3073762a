/*
 * Two stateless helpers: one boxes the widgets under a transform in another transform's space, the
 * other gives the fraction a spring covers in a time step.
 */
#include "engine/ui/UIMath.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

Bounds UIMath::CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content,
                                             bool considerInactive) {
  if (!relativeTo || !content) return {};
  Matrix4x4 toLocal = relativeTo->WorldToLocalMatrix();
  bool any = false;
  Vector3 mn, mx;
  for (UIWidget* w : content->gameObject()->GetComponentsInChildren<UIWidget>(considerInactive)) {
    if (!considerInactive && !w->enabled()) continue;
    // All corners are converted, since rotation can make any of them the extreme one.
    for (Vector3 c : w->WorldCorners()) {
      Vector3 p = toLocal.MultiplyPoint3x4(c);
      if (!any) {
        // The first corner seeds both ends; starting from zero would pull the origin into the box.
        mn = mx = p;
        any = true;
      } else {
        mn = Vector3::Min(mn, p);
        mx = Vector3::Max(mx, p);
      }
    }
  }
  if (!any) return {};
  return Bounds::FromMinMax(mn, mx);
}

float UIMath::SpringLerp(float strength, float deltaTime) {
  if (deltaTime <= 0) return 0;
  // Per millisecond the spring covers strength/1000 of what is left.
  float perMs = std::min(1.0f, 0.001f * strength);
  float ms = std::round(deltaTime * 1000.0f);
  // Compounds per millisecond: strength 10 over 16 ms gives 1 - 0.99^16, about 0.15, the same as
  // two 8 ms steps.
  return 1.0f - std::pow(1.0f - perMs, ms);
}

}  // namespace engine::ui
