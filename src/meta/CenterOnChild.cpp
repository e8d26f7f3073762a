/*
 * Brings a child of this transform to the centre of the enclosing scroll view's clip area.
 * Requests first locate the scroll view, then measure the child's offset in panel space, then
 * either move the view at once or start a spring. The selected object changes as soon as a request
 * is accepted, while the centred object follows only when the movement is complete. Callers can
 * therefore tell a cell that was merely chosen from one that has arrived.
 */
#include "src/meta/CenterOnChild.h"

#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"

ENGINE_DEFINE_COMPONENT(CenterOnChild)

bool CenterOnChild::FindScrollView() {
  if (mDrag) return true;
  mDrag = GetComponentInParent<engine::ui::UIScrollView>();
  if (!mDrag) {
    engine::Log::Warning(
        "CenterOnChild requires UIScrollView on a parent object in order to work", this);
    // Without a scroll view above it the component switches itself off; callers treat false as a
    // request to do nothing.
    SetEnabled(false);
    return false;
  }
  return true;
}

engine::Vector3 CenterOnChild::PanelCentreLocal() const {
  engine::ui::UIPanel* panel = mDrag->panel();
  if (!panel) return {};
  engine::Vector4 r = panel->FinalClipRegion();
  return {r.x, r.y, 0};
}

engine::Vector3 CenterOnChild::OffsetTo(engine::Transform* target) const {
  engine::ui::UIPanel* panel = mDrag->panel();
  engine::Transform* pt = panel ? panel->transform() : mDrag->transform();
  engine::Vector3 t = pt->InverseTransformPoint(target->Position());
  engine::Vector3 c = PanelCentreLocal();
  engine::Vector3 off{t.x - c.x, t.y - c.y, 0};
  // An axis the scroll view may not move along contributes no offset, so a horizontal carousel
  // keeps its vertical position.
  if (!mDrag->canMoveHorizontally()) off.x = 0;
  if (!mDrag->canMoveVertically()) off.y = 0;
  return off;
}

void CenterOnChild::Spring(engine::Transform* target) {
  engine::Vector3 off = OffsetTo(target);
  engine::GameObject* go = mDrag->gameObject();
  engine::Vector3 to = go->transform()->LocalPosition();
  // The content moves against the offset: a child 200 units right of the centre sends the view 200
  // units left.
  to.x -= off.x;
  to.y -= off.y;
  mDrag->DisableSpring();
  engine::ui::SpringPanel* sp = engine::ui::SpringPanel::Begin(go, to, springStrength);
  engine::Ref<CenterOnChild> self(this);
  sp->onFinished.Add(
      [self] {
        // Reads the selection when the spring ends, through a weak-style check of self, so a
        // selection changed during the movement is the one recorded.
        if (CenterOnChild* c = self.Get()) c->mCenteredObject = c->mSelectedObject;
      },
      true);
}

void CenterOnChild::CenterOnTransform(engine::Transform* target, bool instant) {
  if (!FindScrollView()) return;
  if (!target) {
    mSelectedObject = nullptr;
    return;
  }
  // Only direct children are accepted; any other target leaves the selection and the scroll
  // position as they were.
  if (target->Parent() != transform()) return;
  mDrag->DisableSpring();
  mSelectedObject = target->gameObject();
  if (!instant) {
    Spring(target);
    return;
  }
  engine::Vector3 off = OffsetTo(target);
  engine::Transform* st = mDrag->transform();
  engine::Vector3 p = st->LocalPosition();
  st->SetLocalPosition({p.x - off.x, p.y - off.y, p.z});
  if (engine::ui::UIPanel* panel = mDrag->panel()) {
    // The clip window shifts opposite to the transform, so it stays still on screen while the
    // content slides beneath it. A 200 unit offset moves the view by -200 and the clip by +200.
    panel->clipOffset.x += off.x;
    panel->clipOffset.y += off.y;
  }
  mDrag->UpdateScrollbars();
  mCenteredObject = target->gameObject();
}

engine::Transform* CenterOnChild::ClosestChild(float x) const {
  engine::Transform* best = nullptr;
  float bestD = 0;
  for (engine::Transform* c : transform()->Children()) {
    float d = std::fabs(c->LocalPosition().x - x);
    // The strict comparison keeps the earlier child on a tie, and with no children the result
    // stays null.
    if (!best || d < bestD) {
      best = c;
      bestD = d;
    }
  }
  return best;
}

bool CenterOnChild::CenterOnClosestChildAtPosition(engine::Vector2 screen) {
  if (!FindScrollView()) return false;
  float w = static_cast<float>(engine::Screen::Width());
  float manualWidth = 720;
  if (const auto& roots = engine::ui::UIRoot::List(); !roots.empty())
    manualWidth = static_cast<float>(roots.front()->manualWidth);
  // The tap in the table's local x: the panel's clip centre plus the tap's distance from the
  // middle of the screen, in UI units.
  engine::Vector3 c = PanelCentreLocal();
  // On a 1080 pixel wide screen with a manual width of 720, a tap at x 810 is 270 pixels right of
  // the middle, or 180 UI units. The tap's y plays no part.
  float targetX = c.x + (screen.x - w / 2) * (w > 0 ? manualWidth / w : 1);
  // The panel's local space and the table's differ by the table's own offset.
  targetX -= transform()->LocalPosition().x;
  engine::Transform* child = ClosestChild(targetX);
  if (!child) return false;
  engine::GameObject* go = child->gameObject();
  if (go == mSelectedObject.Get() && go == mCenteredObject.Get()) return true;
  mCenteredObject = nullptr;
  characterWasClicked = true;
  // Must be read before the selection is overwritten, since it is the return value.
  bool wasSelected = go == mSelectedObject.Get();
  mSelectedObject = go;
  Spring(child);
  return wasSelected;
}
