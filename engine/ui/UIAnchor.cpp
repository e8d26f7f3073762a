/*
 * Works out a point on a container's rectangle and moves the object there. All measuring is done
 * in the root's space, so widget, panel and screen containers share one formula; the result then
 * goes through world space into the parent's. Start places the object, and Update repeats it
 * unless it runs only once.
 */
#include "engine/ui/UIAnchor.h"

#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIAnchor)

void UIAnchor::OnEnable() {
  // Enabling the object again lets a run-once anchor place itself anew.
  done_ = false;
}

void UIAnchor::Start() {
  Reposition();
}

void UIAnchor::Update() {
  if (runOnlyOnce && done_) return;
  Reposition();
}

void UIAnchor::Reposition() {
  UIRoot* root = gameObject()->GetComponentInParent<UIRoot>();
  // Leaves before done_ is set, so a run-once anchor keeps trying until it has a root.
  if (!root) return;
  // Container corners in the root's units: bottom-left and top-right.
  Vector3 c0, c1;
  bool have = false;
  if (GameObject* go = container.Get()) {
    if (UIWidget* w = go->GetComponent<UIWidget>()) {
      auto wc = w->WorldCorners();
      c0 = root->transform()->InverseTransformPoint(wc[0]);
      c1 = root->transform()->InverseTransformPoint(wc[2]);
      have = true;
    } else if (UIPanel* p = go->GetComponent<UIPanel>()) {
      auto pc = p->WorldCorners();
      c0 = root->transform()->InverseTransformPoint(pc[0]);
      c1 = root->transform()->InverseTransformPoint(pc[2]);
      have = true;
    }
  }
  // Also reached when the container has neither a widget nor a panel.
  if (!have) {
    c0 = root->ScreenToRoot({0, 0});
    c1 = root->ScreenToRoot(
        {static_cast<float>(UIRoot::ScreenWidth()), static_cast<float>(UIRoot::ScreenHeight())});
  }
  float fx = 0.5f, fy = 0.5f;
  switch (side) {
    case Side::BottomLeft:
      fx = 0;
      fy = 0;
      break;
    case Side::Left:
      fx = 0;
      break;
    case Side::TopLeft:
      fx = 0;
      fy = 1;
      break;
    case Side::Top:
      fy = 1;
      break;
    case Side::TopRight:
      fx = 1;
      fy = 1;
      break;
    case Side::Right:
      fx = 1;
      break;
    case Side::BottomRight:
      fx = 1;
      fy = 0;
      break;
    case Side::Bottom:
      fy = 0;
      break;
    case Side::Center:
      break;
  }
  Vector3 size = c1 - c0;
  // With c0.x -500, width 1000, side Right, relative offset -0.1 and pixel offset -20, x is -500 +
  // 900 - 20 = 380.
  Vector3 target{c0.x + size.x * (fx + relativeOffset.x) + pixelOffset.x,
                 c0.y + size.y * (fy + relativeOffset.y) + pixelOffset.y, 0};
  Vector3 world = root->transform()->TransformPoint(target);
  Transform* t = transform();
  Vector3 local = t->Parent() ? t->Parent()->InverseTransformPoint(world) : world;
  Vector3 cur = t->LocalPosition();
  local.z = cur.z;
  if (cur != local) t->SetLocalPosition(local);
  started_ = true;
  done_ = true;
}

}  // namespace engine::ui
