#pragma once
// Touches, the pointer, keys and the accelerometer as game code reads them. The state changes
// once a frame, in the input system's PreUpdate, from whichever back end feeds it: the desktop
// window (mouse, touch screen, keyboard, game controller) or a script (tests, headless runs).
//
// Positions are pixels with the origin at the bottom-left of the screen, y up.
//
// Desktop mapping:
//   left mouse button drag        one touch (finger 0)
//   arrow keys and W A S D        a short swipe touch in that direction (finger 90), so game
//                                 code only ever sees touches
//   Q / E, controller left stick  tilt left / right: acceleration.x eases toward -0.9 / +0.9
//   controller D-pad              swipes, like the arrow keys
//   Escape, controller B / Back   the back key (KeyCode::Escape)

#include <vector>

#include "engine/core/Enum.h"
#include "engine/core/Math.h"

namespace engine {

ENGINE_ENUM(TouchPhase, int, Began, Moved, Stationary, Ended, Canceled)

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;  // since the last frame
  float deltaTime = 0;    // seconds since the touch last changed
  int tapCount = 1;
  TouchPhase phase = TouchPhase::Began;
};

ENGINE_ENUM(KeyCode, int, None, Backspace, Tab, Return, Escape, Space, Delete, Insert, Home, End,
            PageUp, PageDown, UpArrow, DownArrow, LeftArrow, RightArrow, LeftShift, RightShift,
            LeftControl, RightControl, LeftAlt, RightAlt, Menu, F1, F2, F3, F4, F5, F6, F7, F8, F9,
            F10, F11, F12, Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8,
            Digit9, A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
            Minus, Equals, Comma, Period, Slash)

ENGINE_ENUM(SwipeGesture, int, Left, Right, Up, Down)

class Input {
 public:
  static int touchCount();
  // Out of range: a default touch and an error log.
  static Touch GetTouch(int index);
  static const std::vector<Touch>& touches();

  // z is always 0.
  static Vector3 mousePosition();
  // 0 left, 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mouseScrollDelta();

  static bool GetKey(KeyCode key);
  static bool GetKeyDown(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool anyKey();
  static bool anyKeyDown();

  // In units of gravity; a phone held upright reads about (0, -1, 0).
  static Vector3 acceleration();
};

}  // namespace engine
