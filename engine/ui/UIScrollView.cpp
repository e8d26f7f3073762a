/*
 * Turns pointer drags, momentum, springs and scroll bar changes into moves of the content, which
 * the scroll view makes through MoveRelative. A press stops motion and notes the pointer, a drag
 * moves the content and blends a velocity, and the release leaves that velocity for LateUpdate to
 * glide on or starts a return into view. SpringPanel feeds its steps into the same move, and
 * LateUpdate reports the stop once glide and spring have ended. The content box is cached in local
 * units, so moving keeps it valid, while changed content needs it recalculated.
 */
#include "engine/ui/UIScrollView.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIMath.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIScrollView)
ENGINE_DEFINE_COMPONENT(SpringPanel)
ENGINE_DEFINE_COMPONENT(UIDragScrollView)

namespace {
constexpr float kDecay = 9.0f;     // momentum fades by e^-9 a second
constexpr float kMinSpeed = 1.0f;  // units a second below which motion has stopped
}  // namespace

UIPanel* UIScrollView::panel() const {
  return GetComponent<UIPanel>();
}

void UIScrollView::Awake() {
  if (!panel()) gameObject()->AddComponent<UIPanel>();
}

void UIScrollView::Start() {
  Ref<UIScrollView> self(this);
  for (UIScrollBar* bar : {horizontalScrollBar.Get(), verticalScrollBar.Get()}) {
    if (!bar) continue;
    bool horizontal = bar == horizontalScrollBar.Get();
    // The handler keeps a Ref because the bar can outlive the view. While updatingBars_ is set the
    // change comes from the view itself, and answering it would move the content again. Both bars
    // are read because SetDragAmount places both axes at once.
    bar->onChange.Add([self, horizontal] {
      UIScrollView* sv = self.Get();
      if (!sv || sv->updatingBars_) return;
      UIScrollBar* h = sv->horizontalScrollBar.Get();
      UIScrollBar* v = sv->verticalScrollBar.Get();
      sv->SetDragAmount(h ? h->value() : 0, v ? v->value() : 0, false);
      (void)horizontal;
    });
  }
  UpdateScrollbars(true);
}

Bounds UIScrollView::bounds() {
  // Measured once, then reused until InvalidateBounds, a press, ResetPosition or
  // UpdateScrollbars(true) clears the flag.
  if (!calculatedBounds_) {
    calculatedBounds_ = true;
    bounds_ = UIMath::CalculateRelativeWidgetBounds(transform(), transform());
  }
  return bounds_;
}

bool UIScrollView::canMoveHorizontally() const {
  return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
         (movement == Movement::Custom && customMovement.x != 0);
}

bool UIScrollView::canMoveVertically() const {
  return movement == Movement::Vertical || movement == Movement::Unrestricted ||
         (movement == Movement::Custom && customMovement.y != 0);
}

Vector3 UIScrollView::AllowedMovement(Vector3 v) const {
  switch (movement) {
    case Movement::Horizontal:
      return {v.x, 0, 0};
    case Movement::Vertical:
      return {0, v.y, 0};
    case Movement::Unrestricted:
      return {v.x, v.y, 0};
    case Movement::Custom:
      // Each axis is scaled, not just allowed: with customMovement (1, 0.5) a drag of (10, 10)
      // moves the content by (10, 5).
      return {v.x * customMovement.x, v.y * customMovement.y, 0};
  }
  return {};
}

bool UIScrollView::shouldMove() {
  if (!disableDragIfFits) return true;
  UIPanel* p = panel();
  if (!p) return true;
  Bounds b = bounds();
  Vector2 view = p->ViewSize();
  // Softness takes a strip from both sides, hence twice. A view 200 wide with softness 10 fits
  // content up to 180.
  if (p->clipping == UIPanel::Clipping::SoftClip) view = view - p->clipSoftness * 2;
  return (canMoveHorizontally() && b.Size().x > view.x + 0.01f) ||
         (canMoveVertically() && b.Size().y > view.y + 0.01f);
}

void UIScrollView::MoveRelative(Vector3 relative) {
  relative.z = 0;
  if (relative.x == 0 && relative.y == 0) return;
  transform()->SetLocalPosition(transform()->LocalPosition() + relative);
  // The clip offset takes the opposite step, or the clipping window would travel along with the
  // content.
  if (UIPanel* p = panel()) p->clipOffset -= Vector2{relative.x, relative.y};
  UpdateScrollbars(false);
}

void UIScrollView::MoveAbsolute(Vector3 absolute) {
  // Converting a point also applies the object's position. Subtracting the converted origin
  // cancels that and leaves only the offset.
  Vector3 a = transform()->InverseTransformPoint(absolute);
  Vector3 b = transform()->InverseTransformPoint(Vector3::Zero());
  MoveRelative(a - b);
}

bool UIScrollView::IsOutOfBounds() {
  UIPanel* p = panel();
  if (!p) return false;
  Bounds b = bounds();
  Vector3 c =
      AllowedMovement(p->CalculateConstrainOffset({b.Min().x, b.Min().y}, {b.Max().x, b.Max().y}));
  return c.SqrMagnitude() > 0.01f;
}

bool UIScrollView::RestrictWithinBounds(bool instant, bool horizontal, bool vertical) {
  UIPanel* p = panel();
  if (!p) return false;
  Bounds b = bounds();
  Vector3 c = p->CalculateConstrainOffset({b.Min().x, b.Min().y}, {b.Max().x, b.Max().y});
  if (!horizontal || !canMoveHorizontally()) c.x = 0;
  if (!vertical || !canMoveVertically()) c.y = 0;
  // The limit is on the squared length, so corrections of up to 0.1 units count as being inside,
  // as in IsOutOfBounds.
  if (c.SqrMagnitude() <= 0.01f) return false;
  if (instant || dragEffect != DragEffect::MomentumAndSpring) {
    DisableSpring();
    MoveRelative(c);
    velocity_ = {};
  } else {
    // The spring path leaves velocity_ alone, so callers clear it themselves. Otherwise the glide
    // would go on working against the spring.
    SpringPanel* sp = SpringPanel::Begin(gameObject(), transform()->LocalPosition() + c, 13);
    (void)sp;
  }
  // Makes LateUpdate raise onStoppedMoving after this correction, once any spring has finished.
  moving_ = true;
  return true;
}

void UIScrollView::ResetPosition() {
  UIPanel* p = panel();
  if (!p) return;
  calculatedBounds_ = false;
  DisableSpring();
  velocity_ = {};
  Bounds b = bounds();
  Vector4 r = p->FinalClipRegion();
  Vector2 view = p->ViewSize();
  Vector2 centre = p->HasClipRegion() ? Vector2{r.x, r.y} : Vector2{};
  Vector2 soft = p->clipping == UIPanel::Clipping::SoftClip ? p->clipSoftness : Vector2{};
  Vector3 off;
  // Lines up the content's left edge with the view's left edge, moved in by the softness so the
  // first items aren't faded. The vertical case does the same with the top edges.
  if (canMoveHorizontally()) off.x = (centre.x - view.x * 0.5f + soft.x) - b.Min().x;
  if (canMoveVertically()) off.y = (centre.y + view.y * 0.5f - soft.y) - b.Max().y;
  MoveRelative(off);
}

void UIScrollView::ResetInPlace() {
  DisableSpring();
  velocity_ = {};
  pressed_ = false;
  dragStarted_ = false;
  moving_ = false;
  // Runs before the rounding so that the final position is whole. It sets moving_ again when it
  // has to shift the content, and onStoppedMoving then follows.
  RestrictWithinBounds(true);
  Vector3 pos = transform()->LocalPosition();
  MoveRelative({std::round(pos.x) - pos.x, std::round(pos.y) - pos.y, 0});
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
  UIPanel* p = panel();
  if (!p) return;
  DisableSpring();
  Bounds b = bounds();
  Vector4 r = p->FinalClipRegion();
  Vector2 view = p->ViewSize();
  Vector2 centre = p->HasClipRegion() ? Vector2{r.x, r.y} : Vector2{};
  Vector3 off;
  float rangeX = b.Size().x - view.x, rangeY = b.Size().y - view.y;
  if (canMoveHorizontally() && rangeX > 0) {
    // Content from 0 to 300 in a view 100 wide has a range of 200. With the view's left edge at 40
    // and x = 0.5, desiredMin is -60 and so is the move; the clip offset gains 60 and the edge
    // lands at 100, half the range.
    float desiredMin = (centre.x - view.x * 0.5f) - Mathf::Clamp01(x) * rangeX;
    off.x = desiredMin - b.Min().x;
  }
  if (canMoveVertically() && rangeY > 0) {
    float desiredMax = (centre.y + view.y * 0.5f) + Mathf::Clamp01(y) * rangeY;
    off.y = desiredMax - b.Max().y;
  }
  bool before = updatingBars_;
  // With updateScrollbars false, the flag makes the UpdateScrollbars call inside MoveRelative
  // return at once. The earlier value is put back because this can run inside another update.
  updatingBars_ = !updateScrollbars;
  MoveRelative(off);
  updatingBars_ = before;
}

void UIScrollView::UpdateScrollbars(bool recalculateBounds) {
  if (updatingBars_) return;
  UIPanel* p = panel();
  if (!p || (!horizontalScrollBar && !verticalScrollBar)) return;
  if (recalculateBounds) calculatedBounds_ = false;
  Bounds b = bounds();
  Vector4 r = p->FinalClipRegion();
  Vector2 view = p->ViewSize();
  Vector2 centre = p->HasClipRegion() ? Vector2{r.x, r.y} : Vector2{};
  // SetValue can raise onChange, and the flag makes the handler from Start ignore it.
  updatingBars_ = true;
  if (UIScrollBar* h = horizontalScrollBar.Get()) {
    float size = b.Size().x, range = size - view.x;
    // Content 400 wide in a view of 100 gives a bar size of 0.25. Content that fits gives size 1
    // and value 0, which also avoids dividing by a range of zero.
    h->SetBarSize(size > 0 ? Mathf::Clamp01(view.x / size) : 1);
    h->SetValue(range > 0 ? ((centre.x - view.x * 0.5f) - b.Min().x) / range : 0);
  }
  if (UIScrollBar* v = verticalScrollBar.Get()) {
    float size = b.Size().y, range = size - view.y;
    v->SetBarSize(size > 0 ? Mathf::Clamp01(view.y / size) : 1);
    v->SetValue(range > 0 ? (b.Max().y - (centre.y + view.y * 0.5f)) / range : 0);
  }
  updatingBars_ = false;
}

void UIScrollView::DisableSpring() {
  if (auto* sp = GetComponent<SpringPanel>()) sp->SetEnabled(false);
}

Vector3 UIScrollView::PointerInParent() const {
  UIRoot* root = gameObject()->GetComponentInParent<UIRoot>();
  if (!root) return {};
  // Measured in the parent's space, which stays still while the content moves. In the content's
  // own space each move would change the next reading.
  const Transform* parent = transform()->Parent() ? transform()->Parent() : root->transform();
  return root->ScreenToLocal(parent, UIEventSystem::currentTouchPosition);
}

void UIScrollView::Press(bool pressed) {
  if (!gameObject()->ActiveInHierarchy()) return;
  if (pressed) {
    calculatedBounds_ = false;
    pressed_ = true;
    dragStarted_ = false;
    velocity_ = {};
    DisableSpring();
    lastPointer_ = PointerInParent();
    return;
  }
  // A release without a press is ignored, including one that comes after OnDisable dropped the
  // press; that drag ends without onDragFinished.
  if (!pressed_) return;
  pressed_ = false;
  // A momentumAmount of 35 keeps the drag speed as it is, and 70 doubles it.
  velocity_ = velocity_ * (momentumAmount / 35.0f);
  if (dragEffect == DragEffect::None) velocity_ = {};
  if (restrictWithinPanel && RestrictWithinBounds(dragEffect == DragEffect::None)) velocity_ = {};
  bool wasDragging = dragStarted_;
  // Cleared before the callback, so isDragging() is already false inside it.
  dragStarted_ = false;
  if (wasDragging) onDragFinished.Execute();
}

void UIScrollView::Drag() {
  if (!pressed_ || !gameObject()->ActiveInHierarchy() || !shouldMove()) return;
  if (!dragStarted_) {
    dragStarted_ = true;
    onDragStarted.Execute();
  }
  Vector3 p = PointerInParent();
  Vector3 offset = AllowedMovement(p - lastPointer_);
  lastPointer_ = p;
  if (offset.x == 0 && offset.y == 0) return;
  // Dragging past the edge gives way half as much.
  if (restrictWithinPanel && dragEffect == DragEffect::MomentumAndSpring && IsOutOfBounds())
    offset = offset * 0.5f;
  MoveRelative(offset);
  if (restrictWithinPanel && dragEffect != DragEffect::MomentumAndSpring)
    RestrictWithinBounds(true);
  float dt = Time::UnscaledDeltaTime();
  // Averaging with the previous value smooths uneven frames. From rest, two drags at a steady 600
  // units a second give 300, then 450.
  if (dt > 0) velocity_ = velocity_ * 0.5f + (offset / dt) * 0.5f;
  draggedThisFrame_ = true;
  moving_ = true;
}

void UIScrollView::LateUpdate() {
  float dt = Time::UnscaledDeltaTime();
  if (pressed_) {
    // A finger held still lets the glide die away.
    if (!draggedThisFrame_) velocity_ = velocity_ * std::exp(-kDecay * 2 * dt);
    draggedThisFrame_ = false;
    return;
  }
  draggedThisFrame_ = false;
  if (dragEffect != DragEffect::None && velocity_.Magnitude() > kMinSpeed && dt > 0) {
    float keep = std::exp(-kDecay * dt);
    // The exact distance covered while speed decays over the frame, so the glide's length hardly
    // depends on frame rate. A start of 900 units a second travels about 900 / 9 = 100 units in
    // all.
    Vector3 step = velocity_ * ((1 - keep) / kDecay);
    velocity_ = velocity_ * keep;
    MoveRelative(AllowedMovement(step));
    if (restrictWithinPanel && IsOutOfBounds()) {
      velocity_ = {};
      RestrictWithinBounds(false);
    }
    onMomentumMove.Execute();
    moving_ = true;
    return;
  }
  velocity_ = {};
  if (moving_) {
    SpringPanel* sp = GetComponent<SpringPanel>();
    // A running spring still counts as motion, so the stop is reported only after it switches
    // itself off.
    if (sp && sp->enabled()) return;
    moving_ = false;
    onStoppedMoving.Execute();
  }
}

void UIScrollView::OnDisable() {
  pressed_ = false;
  dragStarted_ = false;
}

// ---- spring panel ----
void SpringPanel::Update() {
  float dt = Time::UnscaledDeltaTime();
  Transform* t = transform();
  Vector3 before = t->LocalPosition();
  Vector3 after = Vector3::LerpUnclamped(before, target, UIMath::SpringLerp(strength, dt));
  // Easing only closes in on the target, so within 0.1 units the content snaps onto it and the
  // spring ends.
  bool arrived = (after - target).SqrMagnitude() < 0.01f;
  if (arrived) after = target;
  if (UIScrollView* sv = GetComponent<UIScrollView>()) {
    sv->MoveRelative(after - before);
  } else {
    t->SetLocalPosition(after);
    if (UIPanel* p = GetComponent<UIPanel>())
      p->clipOffset -= Vector2{after.x - before.x, after.y - before.y};
  }
  if (arrived) {
    // Disabled before the callback, so a listener can call Begin again without the new spring
    // being switched off.
    SetEnabled(false);
    onFinished.Execute();
  }
}

SpringPanel* SpringPanel::Begin(GameObject* go, Vector3 position, float strength) {
  // One spring per object is reused: a second call redirects the running one, and its onFinished
  // listeners stay.
  auto* sp = go->GetComponent<SpringPanel>();
  if (!sp) sp = go->AddComponent<SpringPanel>();
  sp->target = position;
  sp->strength = strength;
  sp->SetEnabled(true);
  return sp;
}

// ---- drag forwarding ----
UIScrollView* UIDragScrollView::Target() const {
  if (UIScrollView* sv = scrollView.Get()) return sv;
  return gameObject()->GetComponentInParent<UIScrollView>();
}

void UIDragScrollView::OnPress(bool pressed) {
  // A scroll view on this same object already gets the pointer events through its own OnPress and
  // OnDrag, so forwarding would handle them twice.
  if (UIScrollView* sv = Target(); sv && sv->gameObject() != gameObject()) sv->Press(pressed);
}

void UIDragScrollView::OnDrag(Vector2) {
  if (UIScrollView* sv = Target(); sv && sv->gameObject() != gameObject()) sv->Drag();
}

}  // namespace engine::ui
