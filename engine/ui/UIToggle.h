#pragma once
// A check box or radio button: a click flips it (in a group, turns it on and the others of the
// group off; the last one on stays on unless optionCanBeNone). The active widget shows the
// state.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/UICallback.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

class UIToggle : public Component, public UIEventHandler {
  ENGINE_COMPONENT(UIToggle)

 public:
  int group = 0;  // 0: no group
  Ref<UIWidget> activeSprite;
  bool startsActive = false;
  bool optionCanBeNone = false;

  template <class A>
  void Fields(A& a) {
    a("group", group);
    a("activeSprite", activeSprite);
    a("startsActive", startsActive);
    a("optionCanBeNone", optionCanBeNone);
  }

  UICallbackList onChange;
  // The toggle whose change callbacks are running.
  static UIToggle* current;
  // The toggle of a group that is on, or null.
  static UIToggle* GetActiveToggle(int group);

  bool value() const { return init_ ? value_ : startsActive; }
  void SetValue(bool on) { Set(on, true); }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnClick() override;

 private:
  void Init();
  void Set(bool on, bool notify);
  bool value_ = false;
  bool init_ = false;
};

}  // namespace engine::ui
