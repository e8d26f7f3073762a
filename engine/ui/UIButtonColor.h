#pragma once
// Colour feedback of a button: the target widget fades to the hover, pressed or disabled
// colour over `duration` seconds of real time. UIButton adds click callbacks and an enabled
// state that follows its collider.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UICallback.h"
#include "engine/ui/UIEventHandler.h"

namespace engine::ui {

class UIWidget;

class UIButtonColor : public Component, public UIEventHandler {
  ENGINE_COMPONENT(UIButtonColor)

 public:
  ENGINE_NESTED_ENUM(State, int, Normal, Hover, Pressed, Disabled)

  Ref<GameObject> tweenTarget;  // none: this object
  Color hover{0.88f, 0.88f, 0.88f, 1};
  Color pressed{0.72f, 0.72f, 0.72f, 1};
  Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  float duration = 0.2f;

  template <class A>
  void Fields(A& a) {
    a("tweenTarget", tweenTarget);
    a("hover", hover);
    a("pressed", pressed);
    a("disabledColor", disabledColor);
    a("duration", duration);
  }

  void Awake() override;
  void OnDisable() override;
  State state() const { return state_; }
  // Goes to a state, at once when instant.
  virtual void SetState(State s, bool instant);
  Color defaultColor() const { return default_; }
  void SetDefaultColor(Color c) { default_ = c; }
  // Whether the button takes the pointer (its collider is on).
  virtual bool isEnabled() const;

  void OnPress(bool down) override;
  void OnHover(bool over) override;

 protected:
  UIWidget* Target() const;
  State state_ = State::Normal;
  Color default_ = Color::White();
  bool init_ = false;
};

class UIButton : public UIButtonColor {
  ENGINE_COMPONENT(UIButton)

 public:
  template <class A>
  void Fields(A& a) {
    UIButtonColor::Fields(a);
  }
  UICallbackList onClick;
  static UIButton* current;

  bool isEnabled() const override;
  void SetEnabledState(bool on);
  void OnClick() override;
};

}  // namespace engine::ui
