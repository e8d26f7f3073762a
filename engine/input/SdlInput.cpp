/*
 * Translates SDL events into engine input events. Handle takes one SDL event and pushes at most
 * one of ours, with mouse and finger positions turned into pixels measured from the bottom-left.
 * Keys pass through Translate, while FingerIndex gives each SDL finger a small id that lasts from
 * its down to its up. OpenControllers opens the game controllers already attached, Handle adds
 * those plugged in later, and the destructor closes them.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <cmath>

namespace engine {

// Controllers are closed while their subsystem is still running. SDL counts subsystem starts, so
// the quit is made only if the start in OpenControllers succeeded.
SdlInput::~SdlInput() {
  for (auto* c : controllers_) SDL_GameControllerClose(c);
  if (controllersOpen_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Repeated calls do nothing once the subsystem is up; after a failure the next call tries again.
void SdlInput::OpenControllers() {
  if (controllersOpen_) return;
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no controllers: fine
  controllersOpen_ = true;
  // SDL numbers all joysticks together, including those without a controller mapping, which are
  // skipped.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_IsGameController(i))
      if (auto* c = SDL_GameControllerOpen(i)) controllers_.push_back(c);
}

// Works on SDL key codes, which follow the keyboard layout, not on physical key positions.
// KeyCode::None means the key has no counterpart here, and Handle then drops the event.
KeyCode SdlInput::Translate(int32_t k) {
  // The three range tests need A to Z, Digit0 to Digit9 and F1 to F12 to stay unbroken and in
  // order in KeyCode. For example, SDLK_d - SDLK_a is 3, and A + 3 is D; a value added in between
  // would shift the keys after it.
  if (k >= SDLK_a && k <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
    // The Back key of a phone acts as Escape, the engine's back key.
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_INSERT:
      return KeyCode::Insert;
    case SDLK_HOME:
    case SDLK_AC_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_MENU:
    case SDLK_APPLICATION:
      return KeyCode::Menu;
    case SDLK_MINUS:
      return KeyCode::Minus;
    case SDLK_EQUALS:
      return KeyCode::Equals;
    case SDLK_COMMA:
      return KeyCode::Comma;
    case SDLK_PERIOD:
      return KeyCode::Period;
    case SDLK_SLASH:
      return KeyCode::Slash;
    default:
      return KeyCode::None;
  }
}

// With create false an unknown finger gives -1, so a motion or up whose down was never seen is
// dropped. The key includes the touch device, as finger ids from two devices could be equal.
int SdlInput::FingerIndex(int64_t touchId, int64_t fingerId, bool create) {
  auto key = std::make_pair(touchId, fingerId);
  auto it = fingers_.find(key);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  int id = nextFinger_++;
  // The wrap goes to 1 because 0 belongs to the mouse, and stops short of 90, the swipe finger:
  // after 89 comes 1.
  if (nextFinger_ >= InputSystem::kSwipeFinger) nextFinger_ = 1;
  fingers_[key] = id;
  return id;
}

void SdlInput::Handle(const SDL_Event& e, InputSystem& input, int ww, int wh, int dw, int dh) {
  // Mouse positions arrive in window units, which can be coarser than pixels. With ww = 400, dw =
  // 800, wh = 600 and dh = 1200 both scales are 2, and a click at (100, 50) becomes (200, 1100). A
  // window size of 0 gives a scale of 1 instead of a division by zero.
  float sx = ww > 0 ? static_cast<float>(dw) / ww : 1,
        sy = wh > 0 ? static_cast<float>(dh) / wh : 1;
  auto pixel = [&](int x, int y) { return Vector2(x * sx, static_cast<float>(dh) - y * sy); };
  InputEvent ev;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Auto-repeat while a key is held is no new press.
      if (e.key.repeat) return;
      ev.key = Translate(e.key.keysym.sym);
      if (ev.key == KeyCode::None) return;
      ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      input.Push(ev);
      return;
    }
    case SDL_MOUSEMOTION:
      ev.type = InputEvent::Type::MouseMove;
      ev.position = pixel(e.motion.x, e.motion.y);
      // SDL can make mouse events from touches and marks them with this id. The input system lets
      // them move the pointer without starting a second touch.
      ev.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
      input.Push(ev);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Maps to the engine's numbering, where right is 1 and middle is 2; SDL has them the other
      // way round. Further buttons are ignored.
      int b = e.button.button == SDL_BUTTON_LEFT     ? 0
              : e.button.button == SDL_BUTTON_RIGHT  ? 1
              : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                     : -1;
      if (b < 0) return;
      ev.type =
          e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown : InputEvent::Type::MouseUp;
      ev.id = b;
      ev.position = pixel(e.button.x, e.button.y);
      ev.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
      input.Push(ev);
      return;
    }
    case SDL_MOUSEWHEEL:
      ev.type = InputEvent::Type::Scroll;
      ev.position = {static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)};
      input.Push(ev);
      return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int id = FingerIndex(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (id < 0) return;
      ev.id = id;
      // SDL gives finger positions as fractions from the top-left, so the window scale plays no
      // part: (0.25, 0.25) with dw = 800 and dh = 1200 becomes (200, 900).
      ev.position = {e.tfinger.x * dw, (1.0f - e.tfinger.y) * dh};
      ev.type = e.type == SDL_FINGERDOWN     ? InputEvent::Type::TouchDown
                : e.type == SDL_FINGERMOTION ? InputEvent::Type::TouchMove
                                             : InputEvent::Type::TouchUp;
      // The id was looked up above, so the mapping can go now. If SDL uses the same finger id
      // again, that touch gets a new number.
      if (e.type == SDL_FINGERUP) fingers_.erase({e.tfinger.touchId, e.tfinger.fingerId});
      input.Push(ev);
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For this event, which is a device index, the value SDL_GameControllerOpen expects.
      if (controllersOpen_)
        if (auto* c = SDL_GameControllerOpen(e.cdevice.which)) controllers_.push_back(c);
      return;
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        // Readings under 0.2 count as centred, so a resting stick does not tilt: 6000 gives about
        // 0.18 and becomes 0, while 16384 gives 0.5 and passes unchanged. The lowest value,
        // -32768, falls just below -1 and is clamped by the input system.
        float v = e.caxis.value / 32767.0f;
        ev.type = InputEvent::Type::Tilt;
        ev.position = {std::fabs(v) < 0.2f ? 0.0f : v, 0};
        input.Push(ev);
      }
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
      switch (e.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
          // A swipe plays to its end by itself, so letting go of the D-pad means nothing.
          if (!down) return;
          ev.type = InputEvent::Type::Swipe;
          ev.swipe = e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_LEFT    ? SwipeGesture::Left
                     : e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_RIGHT ? SwipeGesture::Right
                     : e.cbutton.button == SDL_CONTROLLER_BUTTON_DPAD_UP    ? SwipeGesture::Up
                                                                            : SwipeGesture::Down;
          input.Push(ev);
          return;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
          ev.key = KeyCode::Escape;
          break;
        case SDL_CONTROLLER_BUTTON_A:
          ev.key = KeyCode::Space;
          break;
        case SDL_CONTROLLER_BUTTON_START:
          ev.key = KeyCode::Return;
          break;
        default:
          return;
      }
      // These buttons are pushed as key events, so game code that reads Escape, Space or Return
      // needs no controller support of its own.
      ev.type = down ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
      input.Push(ev);
      return;
    }
    default:
      return;
  }
}

}  // namespace engine
