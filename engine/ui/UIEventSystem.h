#pragma once
// The toolkit's pointer: once a frame (after the input system) it reads one pointer, finds the
// topmost collider under it (reverse draw order, only where the panels above leave it
// visible) and tells that object's handlers about presses, releases, clicks, hovers, drags
// and selection.
//
// A press and release on the same object, with the pointer moved less than clickThreshold
// pixels in all, is a click. A drag starts once the pointer moved more than dragThreshold
// pixels from where it was pressed.
//
// The colliders are walked for the object under the pointer only when the button changes or a
// hovering pointer moves; a pointer standing still over a screen costs nothing.
//
// The pointer comes from engine input (the first touch, else the mouse with its primary
// button) unless a source is set; tests set a UIScriptedPointer.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine::ui {

class UIEventHandler;

struct UIPointerState {
  bool present = false;  // false: no pointer this frame (a held press is let go)
  Vector2 position;      // screen pixels, origin bottom-left
  bool down = false;
  bool hovers = false;  // a mouse: hover events while no button is held
};

class UIPointerSource {
 public:
  virtual ~UIPointerSource() = default;
  virtual UIPointerState Read() = 0;
};

// Pointer states played one per frame; the last one stays once the script has run out.
class UIScriptedPointer : public UIPointerSource {
 public:
  UIPointerState Read() override;
  void Push(UIPointerState s) { queue_.push_back(s); }
  // Down at p this frame, up the next.
  void Tap(Vector2 p);
  void Press(Vector2 p);
  void Release(Vector2 p);
  void MoveTo(Vector2 p, bool down);
  // Down at from, moved to `to` in `frames` even steps, released there.
  void Drag(Vector2 from, Vector2 to, int frames, bool release = true);
  bool Idle() const { return queue_.empty(); }
  void Clear() { queue_.clear(); }

 private:
  std::deque<UIPointerState> queue_;
  UIPointerState last_;
};

class UIEventSystem : public WorldSystem {
 public:
  explicit UIEventSystem(World& world) : world_(world) {}
  // The world's event system, added on first use.
  static UIEventSystem& Get(World& world = World::Current());
  static UIEventSystem* Find(World& world = World::Current());

  float dragThreshold = 4;
  float clickThreshold = 10;
  bool acceptInput = true;

  void SetSource(std::unique_ptr<UIPointerSource> source) { source_ = std::move(source); }
  UIPointerSource* Source() const { return source_.get(); }
  // Replaces the source by a script and returns it.
  UIScriptedPointer& Script();

  // The topmost object whose collider is under the point and visible there; null when none.
  GameObject* Raycast(Vector2 pixel) const;
  // Every such object, topmost first.
  std::vector<GameObject*> RaycastAll(Vector2 pixel) const;
  // The centre of an object's collider on the screen; false without one.
  bool ScreenPointOf(const GameObject* go, Vector2& out) const;
  // A script tap at the centre of the first active object of that name with a collider.
  bool TapObject(std::string_view name);

  GameObject* hoveredObject() const { return hovered_.Get(); }
  GameObject* pressedObject() const { return pressed_.Get(); }
  GameObject* selectedObject() const { return selected_.Get(); }
  void SetSelected(GameObject* go);
  bool isDragging() const { return dragStarted_; }
  Vector2 currentPosition() const { return position_; }
  Vector2 totalDelta() const { return totalDelta_; }

  // The object receiving the current event and the pointer's position (also in handlers).
  static GameObject* currentObject;
  static Vector2 currentTouchPosition;

  void PreUpdate() override;
  int Order() const override { return -900; }  // after the input system

 private:
  UIPointerState ReadEngineInput() const;
  template <class F>
  void Send(GameObject* go, F&& fn);

  World& world_;
  std::unique_ptr<UIPointerSource> source_;
  Ref<GameObject> hovered_, pressed_, selected_;
  bool wasDown_ = false;
  bool dragStarted_ = false;
  bool refreshHover_ = true;  // the next hovering frame looks again, moved or not
  Vector2 position_, totalDelta_;
};

}  // namespace engine::ui
