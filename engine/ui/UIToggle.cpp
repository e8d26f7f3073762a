/*
 * Keeps an on/off state per toggle and enforces the radio-button rule within a group. Clicks and
 * SetValue both go through Set, which finds the rest of the group in Live(), the shared list that
 * OnEnable joins and OnDisable leaves. Disabled toggles therefore take no part in the group rules
 * or in GetActiveToggle.
 */
#include "engine/ui/UIToggle.h"

#include <algorithm>

#include "engine/ui/UIWidget.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(UIToggle)

UIToggle* UIToggle::current = nullptr;

namespace {
std::vector<UIToggle*>& Live() {
  static std::vector<UIToggle*> list;
  return list;
}
}  // namespace

UIToggle* UIToggle::GetActiveToggle(int group) {
  for (UIToggle* t : Live())
    if (t->group == group && t->value()) return t;
  return nullptr;
}

void UIToggle::Start() {
  Init();
}

void UIToggle::Init() {
  // Set may run before Start; this guard stops Start from then putting value_ back to
  // startsActive.
  if (init_) return;
  init_ = true;
  value_ = startsActive;
  if (UIWidget* w = activeSprite.Get()) w->SetAlpha(value_ ? 1.0f : 0.0f);
}

void UIToggle::OnEnable() {
  auto& l = Live();
  if (std::find(l.begin(), l.end(), this) == l.end()) l.push_back(this);
}

void UIToggle::OnDisable() {
  std::erase(Live(), this);
}

void UIToggle::OnDestroy() {
  std::erase(Live(), this);
}

void UIToggle::OnClick() {
  if (!enabled()) return;
  Set(!value_, true);
}

void UIToggle::Set(bool on, bool notify) {
  Init();
  if (on == value_) return;
  // The last one on in a group stays on.
  if (!on && group != 0 && !optionCanBeNone) {
    bool other = false;
    for (UIToggle* t : Live())
      if (t != this && t->group == group && t->value()) other = true;
    if (!other) return;
  }
  value_ = on;
  if (on && group != 0) {
    // Iterates over a copy, because callbacks may enable or disable toggles and so change Live().
    for (UIToggle* t : std::vector<UIToggle*>(Live()))
      if (t != this && t->group == group && t->value()) {
        // Without this, a toggle that has not started yet would return to startsActive in its own
        // Start.
        t->Init();
        t->value_ = false;
        if (UIWidget* w = t->activeSprite.Get()) w->SetAlpha(0);
        if (notify) {
          // Saved and restored because a callback may change another toggle, which sets current in
          // turn.
          UIToggle* before = current;
          current = t;
          t->onChange.Execute();
          current = before;
        }
      }
  }
  if (UIWidget* w = activeSprite.Get()) w->SetAlpha(on ? 1.0f : 0.0f);
  if (notify) {
    UIToggle* before = current;
    current = this;
    onChange.Execute();
    current = before;
  }
}

}  // namespace engine::ui
