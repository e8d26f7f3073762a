/*
 * Turns press, hover and enabled changes into a colour on the target widget, with SetState as the
 * one path: it either writes the colour at once or starts a tween towards it. The widget's own
 * colour, captured once by Awake, is what Normal goes back to. UIButton also runs its callbacks on
 * a click and publishes itself in the static current while they run.
 */
#include "engine/ui/UIButtonColor.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIButtonColor)
ENGINE_DEFINE_COMPONENT(UIButton)

UIButton* UIButton::current = nullptr;

UIWidget* UIButtonColor::Target() const {
  GameObject* go = tweenTarget.Get() ? tweenTarget.Get() : gameObject();
  return go->GetComponent<UIWidget>();
}

void UIButtonColor::Awake() {
  // SetState may have called this already. A second capture could take a hover or pressed tint for
  // the resting colour.
  if (init_) return;
  init_ = true;
  if (UIWidget* w = Target()) default_ = w->color;
}

void UIButtonColor::OnDisable() {
  if (state_ != State::Disabled) SetState(State::Normal, true);
}

bool UIButtonColor::isEnabled() const {
  const UICollider* c = GetComponent<UICollider>();
  return enabled() && (!c || c->enabled());
}

void UIButtonColor::SetState(State s, bool instant) {
  if (!init_) Awake();
  state_ = s;
  UIWidget* w = Target();
  if (!w) return;
  Color c = default_;
  if (s == State::Hover) c = hover;
  if (s == State::Pressed) c = pressed;
  if (s == State::Disabled) c = disabledColor;
  GameObject* go = w->gameObject();
  if (instant || duration <= 0) {
    // A fade still under way is stopped first, so that it cannot write over the colour set below.
    if (auto* t = go->GetComponent<TweenColor>()) t->SetEnabled(false);
    w->color = c;
  } else {
    TweenColor* t = TweenColor::Begin(go, duration, c);
    t->ignoreTimeScale = true;
  }
}

void UIButtonColor::OnPress(bool down) {
  if (!enabled() || !isEnabled()) return;
  SetState(down ? State::Pressed : State::Normal, false);
}

void UIButtonColor::OnHover(bool over) {
  if (!enabled() || !isEnabled()) return;
  SetState(over ? State::Hover : State::Normal, false);
}

bool UIButton::isEnabled() const {
  return UIButtonColor::isEnabled();
}

void UIButton::SetEnabledState(bool on) {
  if (UICollider* c = GetComponent<UICollider>()) c->SetEnabled(on);
  SetState(on ? State::Normal : State::Disabled, true);
}

void UIButton::OnClick() {
  if (!enabled() || !isEnabled()) return;
  // Kept so that a click raised inside a callback hands current back to the outer button.
  UIButton* before = current;
  current = this;
  onClick.Execute();
  current = before;
}

}  // namespace engine::ui
