#pragma once
// Fitting the UI to the display: the root's design height on tall displays, the clip camera's
// viewport, a background's height, and a panel that settles before it is marked static.

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"

// Sets the design height of the UI root on its object, once, when created.
class UIRootScaler : public engine::Component {
  ENGINE_COMPONENT(UIRootScaler)

 public:
  void Awake() override;
  // The design height for a display size (720 units across on displays taller than 16:9).
  static int DesignHeight(int displayWidth, int displayHeight, int current);
};

// Narrows its camera's viewport to the screen (or popup) width on wide displays.
class UICameraScreenClipping : public engine::Component {
  ENGINE_COMPONENT(UICameraScreenClipping)

 public:
  static constexpr int POPUP_WIDTH = 265;
  static constexpr int SCREEN_WIDTH = 300;
  engine::Ref<engine::Camera> _cam;

  void Start() override;
  void CalculateClipping(bool popupSizedClip);
  // The viewport (x, width) for a display, without changing anything.
  static void ViewportFor(int displayWidth, int displayHeight, bool popupSizedClip, float& x,
                          float& width);
};

// Gives a background widget the design height less the part outside it.
class UIWidgetResizer : public engine::Component {
  ENGINE_COMPONENT(UIWidgetResizer)

 public:
  static constexpr int _pixelsOutsideTheBackground = 84;
  engine::Ref<engine::ui::UIWidget> _anchorBackground;
  template <class A>
  void Fields(A& a) {
    a("_anchorBackground", _anchorBackground);
  }
  void OnEnable() override;
  void AdjustAnchorBackgroundToResolution();
};

// Lets a clipping panel settle for a few frames before its widgets count as static.
class UIPanelStaticDelayer : public engine::Component {
  ENGINE_COMPONENT(UIPanelStaticDelayer)

 public:
  int framesToWait = 2;
  bool refreshOnEnable = false;
  template <class A>
  void Fields(A& a) {
    a("framesToWait", framesToWait);
    a("refreshOnEnable", refreshOnEnable);
  }
  engine::Ref<engine::ui::UIPanel> _panel;
  bool inited = false;

  void Awake() override;
  void OnEnable() override;
  engine::Routine SetStaticDelayed(int delayFrames, engine::Ref<engine::ui::UIPanel> panel);

 private:
  void OrderDelay();
};
