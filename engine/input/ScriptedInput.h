#pragma once
// Input played from a list of timed events, for tests and headless runs. Each event is due at a
// frame number (the world's frame count, 1 for the first frame) or at a time (seconds of real
// time since start); due events are fed at the start of that frame's input step.
//
// Script files (--input-script FILE) are JSON lists:
//   [{"frame": 30, "swipe": "Left"},
//    {"time": 1.5, "key": "Space"},                      press: down, then up a frame later
//    {"frame": 40, "keyDown": "Q"}, {"frame": 70, "keyUp": "Q"},
//    {"frame": 80, "touch": "down", "x": 270, "y": 480}, positions in pixels, bottom-left origin,
//    {"frame": 81, "touch": "move", "vx": 0.5, "vy": 0.3}, or as fractions of the screen
//    {"frame": 82, "touch": "up", "finger": 0}]

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputSystem.h"

namespace engine {

struct ScriptedEvent {
  long frame = -1;                // due at this frame, or
  double time = -1;               // at this time
  InputEvent event;               // what is fed
  bool viewportPosition = false;  // event.position is in fractions of the screen
  bool press = false;             // a key press: down now, up in the next frame
};

class ScriptedInput : public InputSource {
 public:
  explicit ScriptedInput(std::vector<ScriptedEvent> events = {});
  // Sets a script as the world's input source (adding the input system when needed).
  static ScriptedInput& Install(World& world, std::vector<ScriptedEvent> events = {});
  // Nothing (and error text naming the entry) for a malformed script.
  static std::optional<std::vector<ScriptedEvent>> Parse(std::string_view json, std::string& error);

  void Add(const ScriptedEvent& e);
  // Conveniences for tests.
  ScriptedInput& SwipeAt(long frame, SwipeGesture dir);
  ScriptedInput& PressAt(long frame, KeyCode key);
  ScriptedInput& KeyDownAt(long frame, KeyCode key);
  ScriptedInput& KeyUpAt(long frame, KeyCode key);
  ScriptedInput& TouchAt(long frame, InputEvent::Type type, Vector2 pixels, int finger = 0);

  void Poll(InputSystem& input, World& world) override;
  bool Finished() const { return Remaining() == 0; }
  size_t Remaining() const { return byFrame_.size() - nextFrame_ + byTime_.size() - nextTime_; }

 private:
  static void Feed(const ScriptedEvent& e, InputSystem& input);
  // Each list in order of when its events are due.
  std::vector<ScriptedEvent> byFrame_, byTime_;
  size_t nextFrame_ = 0, nextTime_ = 0;
};

}  // namespace engine
