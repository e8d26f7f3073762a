/*
 * Fits UI elements to the display size. The fitting rules are static functions of width and
 * height, and component callbacks apply the results to the root, camera or widget. Displays taller
 * than 16:9 take a different branch from the rest in both the root and the camera rule. The
 * background's height is computed from the root's manualHeight, so the root has to be scaled
 * before the background is enabled.
 */
#include "src/ui/UIDisplayFit.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "src/ui/UIBaseScreen.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(UIRootScaler)
ENGINE_DEFINE_COMPONENT(UICameraScreenClipping)
ENGINE_DEFINE_COMPONENT(UIWidgetResizer)
ENGINE_DEFINE_COMPONENT(UIPanelStaticDelayer)

namespace {
// The comparison is strict, so 1080x1920, exactly 16:9, does not count as tall. A zero or negative
// width gives false, which also keeps the division away from zero.
bool OutOfProportion(int w, int h) {
  return w > 0 && static_cast<float>(h) / static_cast<float>(w) > 16.0f / 9.0f;
}
}  // namespace

// ---- design height ----
int UIRootScaler::DesignHeight(int w, int h, int current) {
  // At 1080x2340 the scale is 1080 / 720 = 1.5, so the result is 2340 / 1.5 = 1560. A tall display
  // of at most 1280 pixels, such as 540x1200, keeps the height it already has.
  if (!OutOfProportion(w, h)) return 1280;
  if (h <= 1280) return current;
  return static_cast<int>(static_cast<float>(h) / (static_cast<float>(w) / 720.0f));
}

void UIRootScaler::Awake() {
  auto* root = GetComponent<engine::ui::UIRoot>();
  if (!root) return;
  root->manualHeight =
      DesignHeight(engine::Screen::Width(), engine::Screen::Height(), root->manualHeight);
}

// ---- clip camera ----
void UICameraScreenClipping::ViewportFor(int w, int h, bool popupSizedClip, float& x,
                                         float& width) {
  if (!OutOfProportion(w, h)) {
    // r is the display's width once scaled to a height of 480. For 1536x2048 it is 360, so the
    // screen clip is 300 / 360 = 0.833 wide and starts at 0.5 - 0.417 = 0.083, which centres it.
    // The fallbacks to 1 avoid dividing by zero.
    int r = h > 0 ? (w * 480) / h : 1;
    float cw = static_cast<float>(popupSizedClip ? POPUP_WIDTH : SCREEN_WIDTH) /
               static_cast<float>(r > 0 ? r : 1);
    x = 0.5f - cw / 2;
    width = cw;
  } else if (popupSizedClip) {
    x = 0.085f;
    width = 0.83f;
  } else {
    x = 0.05f;
    width = 0.9f;
  }
}

void UICameraScreenClipping::Start() {
  _cam = GetComponent<engine::Camera>();
  if (!_cam) {
    engine::Log::Error("The UICameraScreenClipping script is not attached to a Camera", this);
    return;
  }
  CalculateClipping(false);
}

void UICameraScreenClipping::CalculateClipping(bool popupSizedClip) {
  UIScreenController* c = UIScreenController::Instance();
  if (!c || !c->root) engine::Log::Error("The UIScreenController has no UI root", this);
  // The camera is looked up here too, because the screen controller can request a recalculation
  // before Start has stored it.
  if (!_cam) _cam = GetComponent<engine::Camera>();
  engine::Camera* cam = _cam.Get();
  if (!cam) return;
  float x, w;
  ViewportFor(engine::Screen::Width(), engine::Screen::Height(), popupSizedClip, x, w);
  // Only the horizontal part changes; y and height are carried over from the current rect.
  cam->rect = engine::Rect(x, cam->rect.y, w, cam->rect.height);
}

// ---- background ----
void UIWidgetResizer::OnEnable() {
  AdjustAnchorBackgroundToResolution();
}

void UIWidgetResizer::AdjustAnchorBackgroundToResolution() {
  // The controller's root is preferred, and a root among the parents serves when there is no
  // controller or it has none. With a design height of 1560 the background becomes 1560 - 84 =
  // 1476 high.
  engine::ui::UIRoot* root = nullptr;
  if (UIScreenController* c = UIScreenController::Instance()) root = c->root.Get();
  if (!root) root = gameObject()->GetComponentInParent<engine::ui::UIRoot>();
  engine::ui::UIWidget* bg = _anchorBackground.Get();
  if (!root || !bg) return;
  bg->height = root->manualHeight - _pixelsOutsideTheBackground;
}

// ---- static panel ----
void UIPanelStaticDelayer::Awake() {
  _panel = GetComponent<engine::ui::UIPanel>();
  if (!_panel) {
    engine::Log::Warning("UIPanelStaticDelayer is not on a clipping panel", this);
    return;
  }
  if (framesToWait < 0) {
    engine::Log::Warning("UIPanelStaticDelayer.framesToWait can not be less than 0", this);
    return;
  }
  OrderDelay();
  // Set only after both checks pass, so OnEnable does not order a delay for a missing panel or a
  // negative wait.
  inited = true;
}

void UIPanelStaticDelayer::OnEnable() {
  if (refreshOnEnable && inited) OrderDelay();
}

void UIPanelStaticDelayer::OrderDelay() {
  if (auto* p = _panel.Get(); p && p->widgetsAreStatic) p->widgetsAreStatic = false;
  StartCoroutine(SetStaticDelayed(framesToWait, _panel));
}

// Refreshes the panel once per waited frame and once more before marking it static: with 2 frames
// that is three refreshes. The reference is resolved again after each wait because the panel may
// have been destroyed meanwhile.
engine::Routine UIPanelStaticDelayer::SetStaticDelayed(int delayFrames,
                                                       engine::Ref<engine::ui::UIPanel> panel) {
  for (int i = 0; i < delayFrames; ++i) {
    if (auto* p = panel.Get()) p->Refresh();
    co_await engine::NextFrame();
  }
  if (auto* p = panel.Get()) {
    p->Refresh();
    p->widgetsAreStatic = true;
  }
}
