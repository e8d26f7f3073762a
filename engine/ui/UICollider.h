#pragma once
// The box the toolkit's pointer hits: `size` (x, y) around `center`, in the object's local
// units. A zero size takes the widget on the same object.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class UICollider : public Component {
  ENGINE_COMPONENT(UICollider)

 public:
  Vector3 center;
  Vector3 size;

  template <class A>
  void Fields(A& a) {
    a("center", center);
    a("size", size);
  }

  // Local rectangle (x0, y0, x1, y1); false when it has no area.
  bool LocalRect(Vector4& out) const;
};

}  // namespace engine::ui
