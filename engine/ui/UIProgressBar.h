#pragma once
// A bar showing a value from 0 to 1: a filled foreground sprite takes the value as its fill
// amount, any other foreground widget is sized to that share of its full size (taken at start)
// along the fill direction; a thumb, when set, moves along the background. numberOfSteps > 1
// snaps the value to that many even steps. onChange runs when the value changes.
//
// UISlider lets the pointer set the value (pressing or dragging on the slider or its thumb);
// UIScrollBar shows a view's share (barSize) and position (value) and moves the view.

#include "engine/core/Component.h"
#include "engine/ui/UICallback.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIWidget.h"

namespace engine::ui {

class UIProgressBar : public Component, public UIEventHandler {
  ENGINE_COMPONENT(UIProgressBar)

 public:
  ENGINE_NESTED_ENUM(FillDirection, int, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

  Ref<UIWidget> foregroundWidget;
  Ref<UIWidget> backgroundWidget;
  Ref<GameObject> thumb;
  FillDirection fillDirection = FillDirection::LeftToRight;
  int numberOfSteps = 0;
  float startValue = 1;

  template <class A>
  void Fields(A& a) {
    a("foreground", foregroundWidget);
    a("background", backgroundWidget);
    a("thumb", thumb);
    a("fillDirection", fillDirection);
    a("numberOfSteps", numberOfSteps);
    a("value", startValue);
  }

  UICallbackList onChange;
  // The bar whose change callbacks are running.
  static UIProgressBar* current;

  float value();
  void SetValue(float v);
  // Shows the value on the widgets again.
  virtual void ForceUpdate();
  bool IsHorizontal() const {
    return fillDirection == FillDirection::LeftToRight ||
           fillDirection == FillDirection::RightToLeft;
  }
  bool IsInverted() const {
    return fillDirection == FillDirection::RightToLeft ||
           fillDirection == FillDirection::TopToBottom;
  }

  void Awake() override;
  void Start() override;

 protected:
  void Init();
  // Value under a screen point along the bar's background (or foreground).
  float ScreenToValue(Vector2 pixel) const;
  void PlaceThumb(float position);
  Vector2 FullSize();
  float value_ = 1;
  bool init_ = false;
  bool sizeTaken_ = false;
  Vector2 fullSize_;
};

class UISlider : public UIProgressBar {
  ENGINE_COMPONENT(UISlider)

 public:
  template <class A>
  void Fields(A& a) {
    UIProgressBar::Fields(a);
  }
  void Start() override;
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;
};

class UIScrollBar : public UIProgressBar {
  ENGINE_COMPONENT(UIScrollBar)

 public:
  float barSize = 1;  // the visible share, 0..1
  template <class A>
  void Fields(A& a) {
    UIProgressBar::Fields(a);
    a("barSize", barSize);
  }
  void SetBarSize(float size);
  void ForceUpdate() override;
  void Start() override;
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;

 private:
  void FromPointer();
};

}  // namespace engine::ui
