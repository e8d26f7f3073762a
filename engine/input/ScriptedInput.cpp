/*
 * Plays a prepared list of events into the input system, one Poll per frame. Add sorts each event
 * into a list by frame or a list by time, and a cursor in each list marks the first event not yet
 * played. Poll moves the cursors over everything due and passes it to Feed, which pushes it as
 * ordinary input. Parse builds the same events from JSON text but installs nothing, so its result
 * has to be given to the constructor, Install or Add.
 */
#include "engine/input/ScriptedInput.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Json.h"

namespace engine {

// Goes through Add, so the events may come in any order.
ScriptedInput::ScriptedInput(std::vector<ScriptedEvent> events) {
  for (const auto& e : events) Add(e);
}

ScriptedInput& ScriptedInput::Install(World& world, std::vector<ScriptedEvent> events) {
  InputSystem& in = InputSystem::Install(world);
  auto s = std::make_unique<ScriptedInput>(std::move(events));
  // The reference is taken before the pointer moves into the input system, which owns the script
  // from then on. It stays valid until another source replaces this one.
  ScriptedInput& ref = *s;
  in.SetSource(std::move(s));
  return ref;
}

// An event with a frame of 0 or more goes by frame and its time is ignored. With neither set, the
// time of -1 makes it due at the next Poll.
void ScriptedInput::Add(const ScriptedEvent& e) {
  // Inserted after everything due at the same moment, so written order is kept.
  if (e.frame >= 0) {
    // The search starts at the cursor, because an insert before it would push an already played
    // event back under it and play that one twice. With 10 and 20 waiting, another 10 lands
    // between them. An event for a past frame lands at the cursor and plays at the next Poll.
    auto at = std::upper_bound(
        byFrame_.begin() + static_cast<long>(nextFrame_), byFrame_.end(), e,
        [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.frame < b.frame; });
    byFrame_.insert(at, e);
  } else {
    auto at = std::upper_bound(
        byTime_.begin() + static_cast<long>(nextTime_), byTime_.end(), e,
        [](const ScriptedEvent& a, const ScriptedEvent& b) { return a.time < b.time; });
    byTime_.insert(at, e);
  }
}

// The drag starts in that same frame if no other swipe is playing or waiting, and lasts four
// frames. Swipes scripted closer together queue up, and one that finds two already waiting is
// dropped.
ScriptedInput& ScriptedInput::SwipeAt(long frame, SwipeGesture dir) {
  ScriptedEvent e;
  e.frame = frame;
  e.event.type = InputEvent::Type::Swipe;
  e.event.swipe = dir;
  Add(e);
  return *this;
}

ScriptedInput& ScriptedInput::PressAt(long frame, KeyCode key) {
  ScriptedEvent e;
  e.frame = frame;
  e.event.type = InputEvent::Type::KeyDown;
  e.event.key = key;
  e.press = true;
  Add(e);
  return *this;
}

// The key stays held until a KeyUpAt or a loss of focus; PressAt brings its own release.
ScriptedInput& ScriptedInput::KeyDownAt(long frame, KeyCode key) {
  ScriptedEvent e;
  e.frame = frame;
  e.event.type = InputEvent::Type::KeyDown;
  e.event.key = key;
  Add(e);
  return *this;
}

ScriptedInput& ScriptedInput::KeyUpAt(long frame, KeyCode key) {
  ScriptedEvent e;
  e.frame = frame;
  e.event.type = InputEvent::Type::KeyUp;
  e.event.key = key;
  Add(e);
  return *this;
}

// Finger 0 is also the mouse's and finger 90 the swipes', so a script that mixes these with
// touches needs other ids.
ScriptedInput& ScriptedInput::TouchAt(long frame, InputEvent::Type type, Vector2 pixels,
                                      int finger) {
  ScriptedEvent e;
  e.frame = frame;
  e.event.type = type;
  e.event.position = pixels;
  e.event.id = finger;
  Add(e);
  return *this;
}

void ScriptedInput::Feed(const ScriptedEvent& e, InputSystem& input) {
  InputEvent ev = e.event;
  // Fractions are scaled when the event is fed, so the screen size of that moment counts: (0.5,
  // 0.25) on 1000 by 2000 becomes (500, 500).
  if (e.viewportPosition)
    ev.position = {ev.position.x * Screen::Width(), ev.position.y * Screen::Height()};
  input.Push(ev);
  if (e.press) {
    InputEvent up = ev;
    up.type = InputEvent::Type::KeyUp;
    input.Push(up);  // held back by the input system until the next frame
  }
}

void ScriptedInput::Poll(InputSystem& input, World& world) {
  // Using <= rather than == means an event whose frame has already passed still plays. Frame
  // events are fed before time events due in the same Poll.
  while (nextFrame_ < byFrame_.size() && byFrame_[nextFrame_].frame <= world.FrameCount())
    Feed(byFrame_[nextFrame_++], input);
  // The small margin lets an event due at 1.5 play when rounding has left the clock a hair under
  // 1.5, instead of a frame late.
  double now = world.RealtimeSinceStartup() + 1e-9;
  while (nextTime_ < byTime_.size() && byTime_[nextTime_].time <= now)
    Feed(byTime_[nextTime_++], input);
}

// One bad entry rejects the whole script. error is written only on failure, and entries are
// numbered from 0.
std::optional<std::vector<ScriptedEvent>> ScriptedInput::Parse(std::string_view text,
                                                               std::string& error) {
  // The false turns exceptions off: broken JSON comes back as a discarded value, tested below.
  Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    error = "an input script is a JSON list of events";
    return std::nullopt;
  }
  std::vector<ScriptedEvent> out;
  for (size_t i = 0; i < doc.size(); ++i) {
    const Json& j = doc[i];
    std::string where = "event " + std::to_string(i) + ": ";
    if (!j.is_object()) {
      error = where + "not an object";
      return std::nullopt;
    }
    ScriptedEvent e;
    if (auto f = j.find("frame"); f != j.end()) {
      // Negative values are refused because -1 marks an unset frame. A number written as 3.0 is
      // not an integer to the JSON library and fails too. When both fields are given, frame wins.
      if (!f->is_number_integer() || f->get<long>() < 0) {
        error = where + "frame must be a whole number";
        return std::nullopt;
      }
      e.frame = f->get<long>();
    } else if (auto t = j.find("time"); t != j.end()) {
      if (!t->is_number() || t->get<double>() < 0) {
        error = where + "time must be seconds";
        return std::nullopt;
      }
      e.time = t->get<double>();
    } else {
      error = where + "needs a frame or a time";
      return std::nullopt;
    }
    auto keyOf = [&](const char* field, KeyCode& k) {
      auto it = j.find(field);
      if (it == j.end()) return false;
      auto parsed = it->is_string() ? ParseEnum<KeyCode>(it->get<std::string>()) : std::nullopt;
      if (!parsed) {
        error = where + "unknown key";
        return false;
      }
      k = *parsed;
      return true;
    };
    // The first of these fields that is present decides the event, in the order swipe, key,
    // keyDown, keyUp, touch; the others are not looked at.
    if (j.contains("swipe")) {
      auto d = j["swipe"].is_string() ? ParseEnum<SwipeGesture>(j["swipe"].get<std::string>())
                                      : std::nullopt;
      if (!d) {
        error = where + "swipe must be Left, Right, Up or Down";
        return std::nullopt;
      }
      e.event.type = InputEvent::Type::Swipe;
      e.event.swipe = *d;
    } else if (j.contains("key")) {
      if (!keyOf("key", e.event.key)) return std::nullopt;
      e.event.type = InputEvent::Type::KeyDown;
      e.press = true;
    } else if (j.contains("keyDown")) {
      if (!keyOf("keyDown", e.event.key)) return std::nullopt;
      e.event.type = InputEvent::Type::KeyDown;
    } else if (j.contains("keyUp")) {
      if (!keyOf("keyUp", e.event.key)) return std::nullopt;
      e.event.type = InputEvent::Type::KeyUp;
    } else if (j.contains("touch")) {
      std::string kind = j["touch"].is_string() ? j["touch"].get<std::string>() : "";
      if (kind == "down")
        e.event.type = InputEvent::Type::TouchDown;
      else if (kind == "move")
        e.event.type = InputEvent::Type::TouchMove;
      else if (kind == "up")
        e.event.type = InputEvent::Type::TouchUp;
      else if (kind == "cancel")
        e.event.type = InputEvent::Type::TouchCancel;
      else {
        error = where + "touch must be down, move, up or cancel";
        return std::nullopt;
      }
      auto num = [&](const char* k, float& v) {
        auto it = j.find(k);
        if (it == j.end()) return true;
        if (!it->is_number()) return false;
        v = it->get<float>();
        return true;
      };
      float x = 0, y = 0;
      // Either of vx and vy switches both coordinates to fractions, and x and y are then ignored.
      // A coordinate left out stays 0.
      bool vp = j.contains("vx") || j.contains("vy");
      if (!num(vp ? "vx" : "x", x) || !num(vp ? "vy" : "y", y)) {
        error = where + "touch positions must be numbers";
        return std::nullopt;
      }
      e.event.position = {x, y};
      e.viewportPosition = vp;
      if (auto f = j.find("finger"); f != j.end()) {
        if (!f->is_number_integer()) {
          error = where + "finger must be a whole number";
          return std::nullopt;
        }
        e.event.id = f->get<int>();
      }
    } else {
      error = where + "needs swipe, key, keyDown, keyUp or touch";
      return std::nullopt;
    }
    out.push_back(e);
  }
  return out;
}

}  // namespace engine
