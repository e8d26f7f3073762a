#pragma once
// Content that the pointer drags under a clipping panel on the same object. Moving the content
// moves this object and shifts the panel's clip offset the other way, so the view stays put.
// After a drag the content glides on (Momentum) and, when it ends up outside its bounds,
// springs back within them (MomentumAndSpring, and always when restrictWithinPanel).
// Motion runs in real time, so lists scroll while the game is paused.
//
// Subclasses may replace the content bounds and the move (recycling lists do).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UICallback.h"
#include "engine/ui/UIEventHandler.h"
#include "engine/ui/UIProgressBar.h"

namespace engine::ui {

class UIPanel;

class UIScrollView : public Component, public UIEventHandler {
  ENGINE_COMPONENT(UIScrollView)

 public:
  ENGINE_NESTED_ENUM(Movement, int, Horizontal, Vertical, Unrestricted, Custom)
  ENGINE_NESTED_ENUM(DragEffect, int, None, Momentum, MomentumAndSpring)

  Movement movement = Movement::Horizontal;
  DragEffect dragEffect = DragEffect::MomentumAndSpring;
  bool restrictWithinPanel = true;
  bool disableDragIfFits = false;
  float momentumAmount = 35;
  Vector2 customMovement{1, 0};
  Ref<UIScrollBar> horizontalScrollBar;
  Ref<UIScrollBar> verticalScrollBar;

  template <class A>
  void Fields(A& a) {
    a("movement", movement);
    a("dragEffect", dragEffect);
    a("restrictWithinPanel", restrictWithinPanel);
    a("disableDragIfFits", disableDragIfFits);
    a("momentumAmount", momentumAmount);
    a("customMovement", customMovement);
    a("horizontalScrollBar", horizontalScrollBar);
    a("verticalScrollBar", verticalScrollBar);
  }

  UICallbackList onDragStarted, onDragFinished, onMomentumMove, onStoppedMoving;

  UIPanel* panel() const;
  // The content's box in this object's local units.
  virtual Bounds bounds();
  void InvalidateBounds() { calculatedBounds_ = false; }
  bool canMoveHorizontally() const;
  bool canMoveVertically() const;
  // Whether a drag moves the content (not when it fits and disableDragIfFits is set).
  bool shouldMove();
  bool isDragging() const { return pressed_ && dragStarted_; }
  bool isPressed() const { return pressed_; }
  Vector3 currentMomentum() const { return velocity_; }

  // Moves the content by a local offset.
  virtual void MoveRelative(Vector3 relative);
  // Moves the content by a world offset.
  void MoveAbsolute(Vector3 absolute);
  // Brings the content back within the view: at once, or with a spring. True when it had to.
  bool RestrictWithinBounds(bool instant, bool horizontal = true, bool vertical = true);
  // Content at the start (top-left) of the view.
  void ResetPosition();
  // Motion stopped where it is, within the bounds, on whole units.
  void ResetInPlace();
  // Content placed by fractions of its travel (0 top-left, 1 bottom-right).
  void SetDragAmount(float x, float y, bool updateScrollbars = true);
  void UpdateScrollbars(bool recalculateBounds = true);
  void DisableSpring();

  // The pointer's press and drag (UIDragScrollView forwards them from the content).
  void Press(bool pressed);
  void Drag();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnPress(bool pressed) override { Press(pressed); }
  void OnDrag(Vector2) override { Drag(); }

 protected:
  Vector3 AllowedMovement(Vector3 v) const;
  Vector3 PointerInParent() const;
  bool IsOutOfBounds();
  bool calculatedBounds_ = false;
  Bounds bounds_;
  bool pressed_ = false;
  bool dragStarted_ = false;
  bool moving_ = false;
  bool draggedThisFrame_ = false;
  bool updatingBars_ = false;
  Vector3 lastPointer_;
  Vector3 velocity_;  // units per second
};

// Springs a scroll view's content to a local position through its move, so lists that
// re-bind rows on moves see every step.
class SpringPanel : public Component {
  ENGINE_COMPONENT(SpringPanel)

 public:
  Vector3 target;
  float strength = 13;
  UICallbackList onFinished;
  void Update() override;
  static SpringPanel* Begin(GameObject* go, Vector3 position, float strength);
};

// Hands the pointer's press and drag on a piece of content to its scroll view.
class UIDragScrollView : public Component, public UIEventHandler {
  ENGINE_COMPONENT(UIDragScrollView)

 public:
  Ref<UIScrollView> scrollView;  // none: the nearest one above
  template <class A>
  void Fields(A& a) {
    a("scrollView", scrollView);
  }
  UIScrollView* Target() const;
  void OnPress(bool pressed) override;
  void OnDrag(Vector2 delta) override;
};

}  // namespace engine::ui
