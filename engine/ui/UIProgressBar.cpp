/*
 * Keeps a value between 0 and 1 and turns it into widget sizes, fill amounts and positions, and
 * turns pointer positions back into values. Changes go through SetValue, which clamps and snaps,
 * redraws with the virtual ForceUpdate and then runs the callbacks. The slider and the scroll bar
 * feed it from pointer events, either their own or those of a separate handle object. The
 * foreground's full size has to be captured before the first resize, since afterwards its width or
 * height reflects the value.
 */
#include "engine/ui/UIProgressBar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIProgressBar)
ENGINE_DEFINE_COMPONENT(UISlider)
ENGINE_DEFINE_COMPONENT(UIScrollBar)

UIProgressBar* UIProgressBar::current = nullptr;

void UIProgressBar::Init() {
  // Reached from every entry point, so the value is valid even when used before Awake. Later
  // changes to startValue have no effect.
  if (init_) return;
  init_ = true;
  value_ = Mathf::Clamp01(startValue);
}

Vector2 UIProgressBar::FullSize() {
  // Taken the first time the foreground is needed, before the value ever changed it.
  if (!sizeTaken_) {
    // With no foreground yet nothing is marked as taken, so a later call tries again.
    if (UIWidget* fg = foregroundWidget.Get()) {
      fullSize_ = fg->LocalSize();
      sizeTaken_ = true;
    }
  }
  return fullSize_;
}

void UIProgressBar::Awake() {
  Init();
}

void UIProgressBar::Start() {
  Init();
  FullSize();
  ForceUpdate();
}

float UIProgressBar::value() {
  Init();
  return value_;
}

void UIProgressBar::SetValue(float v) {
  Init();
  v = Mathf::Clamp01(v);
  // Five steps leave four intervals: 0.6 becomes 2.4, rounds to 2 and gives 0.5.
  if (numberOfSteps > 1) {
    float steps = static_cast<float>(numberOfSteps - 1);
    v = std::round(v * steps) / steps;
  }
  // Compared after snapping, so a drag within one step neither redraws nor notifies.
  if (v == value_) return;
  value_ = v;
  ForceUpdate();
  // Saved and restored because a callback may set another bar, whose own callbacks then run inside
  // this one.
  UIProgressBar* before = current;
  current = this;
  onChange.Execute();
  current = before;
}

void UIProgressBar::ForceUpdate() {
  Init();
  if (UIWidget* fg = foregroundWidget.Get()) {
    auto* sprite = dynamic_cast<UISprite*>(fg);
    // A filled sprite keeps its size and only its fill changes; other foregrounds are resized.
    if (sprite && sprite->type == UISprite::SpriteType::Filled) {
      sprite->fillAmount = value_;
      sprite->invert = IsInverted();
    } else if (IsHorizontal()) {
      fg->width = static_cast<int>(std::lround(FullSize().x * value_));
    } else {
      fg->height = static_cast<int>(std::lround(FullSize().y * value_));
    }
  }
  PlaceThumb(value_);
}

void UIProgressBar::PlaceThumb(float position) {
  GameObject* th = thumb.Get();
  UIWidget* track = backgroundWidget.Get() ? backgroundWidget.Get() : foregroundWidget.Get();
  if (!th || !track) return;
  auto c = track->WorldCorners();  // bottom-left, top-left, top-right, bottom-right
  float f = IsInverted() ? 1 - position : position;
  // Interpolates between the midpoints of the track's two end edges, which keeps the thumb on the
  // centre line even when the track is rotated.
  Vector3 world = IsHorizontal()
                      ? Vector3::LerpUnclamped((c[0] + c[1]) * 0.5f, (c[2] + c[3]) * 0.5f, f)
                      : Vector3::LerpUnclamped((c[0] + c[3]) * 0.5f, (c[1] + c[2]) * 0.5f, f);
  Transform* t = th->transform();
  Vector3 local = t->Parent() ? t->Parent()->InverseTransformPoint(world) : world;
  // The thumb keeps its own local z; only its position in the plane follows the value.
  local.z = t->LocalPosition().z;
  t->SetLocalPosition(local);
}

float UIProgressBar::ScreenToValue(Vector2 pixel) const {
  UIWidget* track = backgroundWidget.Get() ? backgroundWidget.Get() : foregroundWidget.Get();
  UIRoot* root = gameObject()->GetComponentInParent<UIRoot>();
  if (!track || !root) return value_;
  Vector3 local = root->ScreenToLocal(track->transform(), pixel);
  Vector4 d = track->DrawingDimensions();
  if (track == foregroundWidget.Get() && !dynamic_cast<UISprite*>(track)) {
    // A sized foreground spans its full size from its pivot side.
    Vector2 po = track->PivotOffset();
    // The current size shows the value, so the full extent is rebuilt from the pivot: width 200
    // with pivot offset 0.5 spans -100 to 100. The cast is needed because FullSize may store the
    // size on this call.
    Vector2 full = const_cast<UIProgressBar*>(this)->FullSize();
    d = {-po.x * full.x, -po.y * full.y, (1 - po.x) * full.x, (1 - po.y) * full.y};
  }
  // A track without length counts as 0 instead of dividing by zero.
  float f = IsHorizontal() ? (d.z > d.x ? (local.x - d.x) / (d.z - d.x) : 0)
                           : (d.w > d.y ? (local.y - d.y) / (d.w - d.y) : 0);
  f = Mathf::Clamp01(f);
  return IsInverted() ? 1 - f : f;
}

// ---- slider ----
void UISlider::Start() {
  UIProgressBar::Start();
  // A thumb with its own collider on another object gets the pointer events itself, so they are
  // passed on. This replaces the onPress and onDrag handlers set on its listener. The Ref is
  // checked in each handler because the listener can outlive the slider.
  if (GameObject* th = thumb.Get(); th && th != gameObject() && th->GetComponent<UICollider>()) {
    UIEventListener* l = UIEventListener::Get(th);
    Ref<UISlider> self(this);
    l->onPress = [self](GameObject*, bool down) {
      if (down && self) self->SetValue(self->ScreenToValue(UIEventSystem::currentTouchPosition));
    };
    l->onDrag = [self](GameObject*, Vector2) {
      if (self) self->SetValue(self->ScreenToValue(UIEventSystem::currentTouchPosition));
    };
  }
}

void UISlider::OnPress(bool pressed) {
  if (pressed && enabled()) SetValue(ScreenToValue(UIEventSystem::currentTouchPosition));
}

void UISlider::OnDrag(Vector2) {
  if (enabled()) SetValue(ScreenToValue(UIEventSystem::currentTouchPosition));
}

// ---- scroll bar ----
void UIScrollBar::SetBarSize(float size) {
  size = Mathf::Clamp01(size);
  if (size == barSize) return;
  barSize = size;
  ForceUpdate();
}

// Needs both widgets, and replaces the base drawing entirely, so the separate thumb is not placed
// here.
void UIScrollBar::ForceUpdate() {
  Init();
  UIWidget* fg = foregroundWidget.Get();
  UIWidget* bg = backgroundWidget.Get();
  if (!fg || !bg) return;
  // The thumb bar covers barSize of the track and slides over the rest.
  Vector4 d = bg->DrawingDimensions();
  float along = IsHorizontal() ? d.z - d.x : d.w - d.y;
  // At least one unit long, so a tiny share still leaves a bar.
  float size = std::max(along * barSize, 1.0f);
  if (IsHorizontal())
    fg->width = static_cast<int>(std::lround(size));
  else
    fg->height = static_cast<int>(std::lround(size));
  float f = IsInverted() ? 1 - value_ : value_;
  // A track of 200 with barSize 0.25 gives a bar of 50 and 150 to slide over; at 0.5 the centre
  // lies at 75 + 25 = 100.
  float centre = (along - size) * f + size * 0.5f;
  Vector3 local = IsHorizontal() ? Vector3{d.x + centre, (d.y + d.w) * 0.5f, 0}
                                 : Vector3{(d.x + d.z) * 0.5f, d.w - centre, 0};
  // Place the foreground's pivot so its centre lands there.
  Vector2 po = fg->PivotOffset();
  // With pivot offset 0 and width 50 the pivot goes 25 left of the wanted centre.
  local.x += (po.x - 0.5f) * fg->width;
  local.y += (po.y - 0.5f) * fg->height;
  Vector3 world = bg->transform()->TransformPoint(local);
  Transform* t = fg->transform();
  Vector3 p = t->Parent() ? t->Parent()->InverseTransformPoint(world) : world;
  p.z = t->LocalPosition().z;
  t->SetLocalPosition(p);
}

void UIScrollBar::Start() {
  UIProgressBar::Start();
  if (UIWidget* fg = foregroundWidget.Get();
      fg && fg->gameObject() != gameObject() && fg->GetComponent<UICollider>()) {
    UIEventListener* l = UIEventListener::Get(fg->gameObject());
    Ref<UIScrollBar> self(this);
    l->onDrag = [self](GameObject*, Vector2) {
      if (self) self->FromPointer();
    };
  }
}

// Reverses ForceUpdate's placement: the bar's centre goes to the pointer. On a track of 200 with a
// bar of 50, a pointer 100 along gives (100 - 25) / 150 = 0.5.
void UIScrollBar::FromPointer() {
  UIWidget* bg = backgroundWidget.Get();
  UIRoot* root = gameObject()->GetComponentInParent<UIRoot>();
  if (!bg || !root) return;
  Vector3 local = root->ScreenToLocal(bg->transform(), UIEventSystem::currentTouchPosition);
  Vector4 d = bg->DrawingDimensions();
  float along = IsHorizontal() ? d.z - d.x : d.w - d.y;
  float size = along * barSize;
  float room = along - size;
  // A bar that fills the track has nowhere to go, so the value stays and the division below is
  // avoided.
  if (room <= 0) return;
  float pos = IsHorizontal() ? local.x - d.x - size * 0.5f : d.w - local.y - size * 0.5f;
  float f = Mathf::Clamp01(pos / room);
  SetValue(IsInverted() ? 1 - f : f);
}

void UIScrollBar::OnPress(bool pressed) {
  if (pressed && enabled()) FromPointer();
}

void UIScrollBar::OnDrag(Vector2) {
  if (enabled()) FromPointer();
}

}  // namespace engine::ui
