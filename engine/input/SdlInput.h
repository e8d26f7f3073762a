#pragma once
// Turns SDL events into input events: keys, the mouse (its left button drags finger 0), touch
// screens and game controllers (left stick tilts, the D-pad swipes, B or Back is the back key,
// A is Space, Start is Return).

#include <cstdint>
#include <map>
#include <vector>

#include "engine/input/InputSystem.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  // Opens the game controller subsystem and any controller already plugged in.
  void OpenControllers();
  // windowW/H in window units, drawableW/H in pixels: positions come out as pixels with the
  // origin at the bottom-left.
  void Handle(const SDL_Event& e, InputSystem& input, int windowW, int windowH, int drawableW,
              int drawableH);
  static KeyCode Translate(int32_t sdlKeycode);

 private:
  int FingerIndex(int64_t touchId, int64_t fingerId, bool create);
  std::map<std::pair<int64_t, int64_t>, int> fingers_;
  int nextFinger_ = 1;
  std::vector<_SDL_GameController*> controllers_;
  bool controllersOpen_ = false;
};

}  // namespace engine
