#pragma once
// Bounds of widgets, measured in another object's local units.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class UIMath {
 public:
  // Box around every widget under content (itself included), in relativeTo's local units.
  // Empty (zero size at relativeTo's origin) when there are none.
  static Bounds CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content,
                                              bool considerInactive = false);
  static Bounds CalculateRelativeWidgetBounds(const Transform* t) {
    return CalculateRelativeWidgetBounds(t, t);
  }
  // The fraction of a spring's remaining way covered in deltaTime at this strength.
  static float SpringLerp(float strength, float deltaTime);
};

}  // namespace engine::ui
