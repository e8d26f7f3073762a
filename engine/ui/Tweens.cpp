/*
 * Gives each tween its reading, blending and writing of one property. OnUpdate receives a factor,
 * mixes from and to by it, and passes the result to SetValue, which writes to the transform or to
 * the widget on the same object. Begin takes the present value as the start, so a new tween
 * carries on from what is on screen. With a duration of zero or less it samples the end at once
 * and disables the tween.
 */
#include "engine/ui/Tweens.h"

#include <cmath>

#include "engine/ui/UIRect.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(TweenPosition)
ENGINE_DEFINE_COMPONENT(TweenScale)
ENGINE_DEFINE_COMPONENT(TweenAlpha)
ENGINE_DEFINE_COMPONENT(TweenColor)
ENGINE_DEFINE_COMPONENT(TweenRotation)
ENGINE_DEFINE_COMPONENT(TweenSize)

namespace {
// Bouncing and curved tweens may leave 0..1, so values are not clamped.
Vector3 Mix(Vector3 a, Vector3 b, float f) {
  // From 0 to 10, a factor of 1.2 gives 0 * -0.2 + 10 * 1.2 = 12, past the end.
  return a * (1 - f) + b * f;
}
}  // namespace

// ---- position ----
Vector3 TweenPosition::value() const {
  return worldSpace ? transform()->Position() : transform()->LocalPosition();
}
void TweenPosition::SetValue(Vector3 v) {
  if (worldSpace)
    transform()->SetPosition(v);
  else
    transform()->SetLocalPosition(v);
}
void TweenPosition::OnUpdate(float f, bool) {
  SetValue(Mix(from, to, f));
}
TweenPosition* TweenPosition::Begin(GameObject* go, float duration, Vector3 position) {
  auto* t = UITweener::Begin<TweenPosition>(go, duration);
  // Read through value(), so worldSpace as it is now decides the space of from. Switching it
  // afterwards would leave from in the other space.
  t->from = t->value();
  t->to = position;
  if (duration <= 0) {
    t->Sample(1, true);
    t->SetEnabled(false);
  }
  return t;
}

// ---- scale ----
Vector3 TweenScale::value() const {
  return transform()->LocalScale();
}
void TweenScale::SetValue(Vector3 v) {
  transform()->SetLocalScale(v);
}
void TweenScale::OnUpdate(float f, bool) {
  SetValue(Mix(from, to, f));
}
TweenScale* TweenScale::Begin(GameObject* go, float duration, Vector3 scale) {
  auto* t = UITweener::Begin<TweenScale>(go, duration);
  t->from = t->value();
  t->to = scale;
  if (duration <= 0) {
    t->Sample(1, true);
    t->SetEnabled(false);
  }
  return t;
}

// ---- alpha ----
UIRect* TweenAlpha::Target() const {
  return GetComponent<UIRect>();
}
float TweenAlpha::value() const {
  // Without a rect the alpha reads as 1 and SetValue does nothing, so the tween runs without
  // effect.
  UIRect* r = Target();
  return r ? r->Alpha() : 1.0f;
}
void TweenAlpha::SetValue(float v) {
  if (UIRect* r = Target()) r->SetAlpha(v);
}
void TweenAlpha::OnUpdate(float f, bool) {
  SetValue(from + (to - from) * f);
}
TweenAlpha* TweenAlpha::Begin(GameObject* go, float duration, float alpha) {
  auto* t = UITweener::Begin<TweenAlpha>(go, duration);
  t->from = t->value();
  t->to = alpha;
  if (duration <= 0) {
    t->Sample(1, true);
    t->SetEnabled(false);
  }
  return t;
}

// ---- colour ----
UIWidget* TweenColor::Target() const {
  return GetComponent<UIWidget>();
}
Color TweenColor::value() const {
  UIWidget* w = Target();
  return w ? w->color : Color::White();
}
void TweenColor::SetValue(Color c) {
  if (UIWidget* w = Target()) w->color = c;
}
void TweenColor::OnUpdate(float f, bool) {
  SetValue(from * (1 - f) + to * f);
}
TweenColor* TweenColor::Begin(GameObject* go, float duration, Color color) {
  auto* t = UITweener::Begin<TweenColor>(go, duration);
  t->from = t->value();
  t->to = color;
  if (duration <= 0) {
    t->Sample(1, true);
    t->SetEnabled(false);
  }
  return t;
}

// ---- rotation ----
Quaternion TweenRotation::value() const {
  return transform()->LocalRotation();
}
void TweenRotation::SetValue(Quaternion q) {
  transform()->SetLocalRotation(q);
}
void TweenRotation::SetStartToCurrentValue() {
  // Taken from the transform's angles because from and to hold degrees, while value() returns a
  // quaternion.
  from = transform()->LocalEulerAngles();
}
void TweenRotation::SetEndToCurrentValue() {
  to = transform()->LocalEulerAngles();
}
void TweenRotation::OnUpdate(float f, bool) {
  // Blending quaternions mixes the two end orientations. Mixing the angles instead keeps whole
  // turns: 0 to 360 about one axis stands at 180 when f is 0.5.
  if (quaternionLerp)
    SetValue(Quaternion::Slerp(Quaternion::Euler(from), Quaternion::Euler(to), f));
  else
    SetValue(Quaternion::Euler(Mix(from, to, f)));
}
TweenRotation* TweenRotation::Begin(GameObject* go, float duration, Vector3 eulerTo) {
  auto* t = UITweener::Begin<TweenRotation>(go, duration);
  // The mix follows the numbers, not the shortest way: if the angle reads as 350 and the end is 0,
  // halfway is 175.
  t->from = go->transform()->LocalEulerAngles();
  t->to = eulerTo;
  if (duration <= 0) {
    t->Sample(1, true);
    t->SetEnabled(false);
  }
  return t;
}

// ---- size ----
UIWidget* TweenSize::Target() const {
  return GetComponent<UIWidget>();
}
Vector2 TweenSize::value() const {
  UIWidget* w = Target();
  return w ? Vector2{static_cast<float>(w->width), static_cast<float>(w->height)} : Vector2{};
}
void TweenSize::SetValue(Vector2 v) {
  // Widget sizes are whole numbers; rounding turns 100.6 into 101, where a bare cast would give
  // 100.
  if (UIWidget* w = Target())
    w->SetDimensions(static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)));
}
void TweenSize::OnUpdate(float f, bool) {
  SetValue(from * (1 - f) + to * f);
}
TweenSize* TweenSize::Begin(GameObject* go, float duration, Vector2 size) {
  auto* t = UITweener::Begin<TweenSize>(go, duration);
  t->from = t->value();
  t->to = size;
  if (duration <= 0) {
    t->Sample(1, true);
    t->SetEnabled(false);
  }
  return t;
}

}  // namespace engine::ui
