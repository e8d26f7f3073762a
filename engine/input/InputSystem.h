#pragma once
// The world system behind Input. Back ends push raw events at any time; PreUpdate turns the
// queue into this frame's state. Each finger, key and button changes phase at most once a
// frame: a press and release that arrive together are seen as down in one frame and up in the
// next, so no tap is lost.

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace engine {

struct InputEvent {
  enum class Type {
    KeyDown,
    KeyUp,
    TouchDown,  // id = finger
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseDown,  // id = button
    MouseUp,
    Scroll,    // position = wheel delta
    Swipe,     // a short drag of the synthetic finger
    Tilt,      // position.x = target tilt from a controller stick (-1..1)
    FocusLost  // everything held is let go
  };
  Type type = Type::KeyDown;
  KeyCode key = KeyCode::None;
  int id = 0;
  Vector2 position;
  SwipeGesture swipe = SwipeGesture::Left;
  // Mouse events the platform made up from a touch: they move the pointer but start no touch.
  bool fromTouch = false;
};

class InputSystem;

// Something that feeds events once a frame, at the start of PreUpdate (a script).
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual void Poll(InputSystem& input, World& world) = 0;
};

class InputSystem : public WorldSystem {
 public:
  static constexpr int kMouseFinger = 0;
  static constexpr int kSwipeFinger = 90;
  static constexpr float kSwipeLength = 0.25f;  // of the screen height
  static constexpr float kKeyTilt = 0.9f;

  explicit InputSystem(World& world) : world_(world) {}
  // The world's input system, added on first use.
  static InputSystem& Install(World& world);
  static InputSystem* Find(World& world);

  void Push(const InputEvent& e) { queue_.push_back(e); }
  void SetSource(std::unique_ptr<InputSource> source) { source_ = std::move(source); }
  InputSource* Source() const { return source_.get(); }
  // Arrow keys and W A S D make swipes (on by default).
  bool keysMakeSwipes = true;

  void PreUpdate() override;
  int Order() const override { return -1000; }

  // This frame's state.
  const std::vector<Touch>& Touches() const { return touches_; }
  bool Key(KeyCode k) const { return Bit(held_, k); }
  bool KeyDown(KeyCode k) const { return Bit(down_, k); }
  bool KeyUp(KeyCode k) const { return Bit(up_, k); }
  bool AnyKey() const;
  bool AnyKeyDown() const;
  Vector2 MousePosition() const { return mouse_; }
  bool Mouse(int b) const { return b >= 0 && b < 3 && mouseHeld_[b]; }
  bool MouseDown(int b) const { return b >= 0 && b < 3 && mouseDown_[b]; }
  bool MouseUp(int b) const { return b >= 0 && b < 3 && mouseUp_[b]; }
  Vector2 Scroll() const { return scroll_; }
  Vector3 Acceleration() const;
  // Swipes waiting behind the one being played.
  size_t PendingSwipes() const { return swipes_.size(); }

 private:
  struct Finger {
    int id;
    Vector2 pos, last;
    float sinceChange = 0;
    TouchPhase phase;
  };
  struct Gesture {
    SwipeGesture dir;
    int step = 0;
  };
  static constexpr int kKeys = 96;
  static bool Bit(const std::vector<bool>& v, KeyCode k) {
    int i = static_cast<int>(k);
    return i > 0 && i < static_cast<int>(v.size()) && v[i];
  }
  bool Apply(const InputEvent& e, std::vector<int>& lockedFingers, std::vector<int>& lockedKeys,
             bool (&lockedButtons)[3]);
  Finger* FindFinger(int id);
  void FingerDown(int id, Vector2 p);
  void FingerMove(int id, Vector2 p);
  void FingerUp(int id, Vector2 p, bool cancel);
  void StepGesture();
  void ReleaseAll();

  World& world_;
  std::unique_ptr<InputSource> source_;
  std::deque<InputEvent> queue_;
  std::vector<Finger> fingers_;
  std::vector<Touch> touches_;
  std::vector<bool> held_ = std::vector<bool>(kKeys, false);
  std::vector<bool> down_ = std::vector<bool>(kKeys, false);
  std::vector<bool> up_ = std::vector<bool>(kKeys, false);
  bool mouseHeld_[3] = {false, false, false};
  bool mouseDown_[3] = {false, false, false};
  bool mouseUp_[3] = {false, false, false};
  bool mouseTouch_ = false;  // the left button is driving finger 0
  Vector2 mouse_;
  Vector2 scroll_;
  std::deque<SwipeGesture> swipes_;
  std::unique_ptr<Gesture> gesture_;
  float tilt_ = 0;
  float stickTilt_ = 0;
};

}  // namespace engine
