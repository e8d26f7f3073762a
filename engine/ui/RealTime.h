#pragma once
// The toolkit's real-time clock: seconds since start and this frame's seconds, not scaled, so
// they run on while the game is paused.

#include "engine/core/Time.h"

namespace engine::ui {

struct RealTime {
  static double time() { return Time::UnscaledTime(); }
  static float deltaTime() { return Time::UnscaledDeltaTime(); }
};

}  // namespace engine::ui
