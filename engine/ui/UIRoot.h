#pragma once
// The top of a UI tree. It scales its tree so that the screen's height is ActiveHeight UI
// units (the whole UI spans 2 world units vertically), draws the tree over the camera it sits
// under, and maps between screen pixels (origin bottom-left) and UI coordinates.
//
// Draw order: panels by depth (then hierarchy order), widgets within a panel by depth (then
// hierarchy order). Hit tests walk the same order backwards.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/UICallback.h"

namespace engine::ui {

class UIPanel;
class UIWidget;

class UIRoot : public Component, public OverlaySource {
  ENGINE_COMPONENT(UIRoot)

 public:
  ENGINE_NESTED_ENUM(Scaling, int, Flexible, Constrained)

  // Constrained: the design height (manualHeight), or with fitWidth the height that keeps
  // manualWidth across the screen. Flexible: the screen's pixel height within limits.
  Scaling scalingStyle = Scaling::Constrained;
  int manualWidth = 720;
  int manualHeight = 1280;
  int minimumHeight = 320;
  int maximumHeight = 1536;
  bool fitWidth = false;
  bool fitHeight = true;

  template <class A>
  void Fields(A& a) {
    a("scalingStyle", scalingStyle);
    a("manualWidth", manualWidth);
    a("manualHeight", manualHeight);
    a("minimumHeight", minimumHeight);
    a("maximumHeight", maximumHeight);
    a("fitWidth", fitWidth);
    a("fitHeight", fitHeight);
  }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  int ActiveHeight() const;
  // UI units per screen pixel.
  float PixelSizeAdjustment() const;
  // Screen pixels per UI unit.
  float PixelScale() const { return 1.0f / PixelSizeAdjustment(); }
  void UpdateScale();

  // Screen pixels <-> the root's local UI units.
  Vector2 RootToScreen(Vector3 rootLocal) const;
  Vector3 ScreenToRoot(Vector2 pixel) const;
  Vector2 WorldToScreen(Vector3 world) const;
  Vector3 ScreenToWorld(Vector2 pixel) const;
  // A screen point in the local units of t (on the plane z = 0 of the root).
  Vector3 ScreenToLocal(const Transform* t, Vector2 pixel) const;
  // From a transform's local units to the root's.
  Matrix4x4 ToRootMatrix(const Transform* t) const;

  // Screen rectangle that the panel and the clipping panels above it leave visible; false when
  // nothing is left. No clipping gives the whole screen.
  bool VisibleRect(const UIPanel* panel, Rect& out) const;

  // The tree's draw batches, in draw order.
  void BuildDrawList(DrawList2D& out, int screenWidth, int screenHeight) override;

  // Live roots, in creation order.
  static const std::vector<UIRoot*>& List();
  // The toolkit's screen-resize notification: called after the screen changed size, with the
  // new size. Returns an id for RemoveResizeListener.
  static int AddResizeListener(std::function<void(int, int)> listener);
  static void RemoveResizeListener(int id);
  // The roots' screen size (Screen's, unless a test fixes one).
  static int ScreenWidth();
  static int ScreenHeight();

  // Panels and widgets of this tree in hierarchy order (active objects, enabled components).
  struct Collected {
    std::vector<UIPanel*> panels;  // draw order
    std::vector<std::pair<UIPanel*, std::vector<UIWidget*>>> widgets;
  };
  void Collect(Collected& out) const;

 private:
  void Register();
  void Unregister();
  Ref<Component> camera_;  // the camera this root draws over
};

}  // namespace engine::ui
