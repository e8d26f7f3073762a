/*
 * Finds the rects, root and panel above an object by searching its parents on each call, and
 * multiplies alphas up that chain.
 */
#include "engine/ui/UIRect.h"

#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIRect)

float UIRect::FinalAlpha() const {
  float a = Alpha();
  // Own alpha 0.5 under a parent at 0.5 gives 0.25.
  for (const UIRect* p = ParentRect(); p; p = p->ParentRect()) a *= p->Alpha();
  return a;
}

UIRect* UIRect::ParentRect() const {
  // Starting at the parent keeps a rect from finding itself, so the walk in FinalAlpha ends.
  Transform* t = transform()->Parent();
  return t ? t->gameObject()->GetComponentInParent<UIRect>() : nullptr;
}

UIRoot* UIRect::Root() const {
  return GetComponentInParent<UIRoot>();
}

UIPanel* UIRect::Panel() const {
  return GetComponentInParent<UIPanel>();
}

}  // namespace engine::ui
