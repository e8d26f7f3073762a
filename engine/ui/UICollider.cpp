/*
 * Works out the local hit rectangle, from size when both sides are positive, else from the
 * widget's drawing area shifted by center.
 */
#include "engine/ui/UICollider.h"

#include "engine/ui/UIWidget.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UICollider)

bool UICollider::LocalRect(Vector4& out) const {
  if (size.x > 0 && size.y > 0) {
    // A size of 100 by 40 around (10, 0) gives (-40, -20, 60, 20).
    out = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, center.x + size.x * 0.5f,
           center.y + size.y * 0.5f};
    return true;
  }
  if (const UIWidget* w = GetComponent<UIWidget>()) {
    out = w->DrawingDimensions();
    out.x += center.x;
    out.z += center.x;
    out.y += center.y;
    out.w += center.y;
    return out.z > out.x && out.w > out.y;
  }
  return false;
}

}  // namespace engine::ui
