#pragma once
// The finger poses of the UI tuning values, shared by the main menu and the map popup.

#include "engine/core/Math.h"

namespace main_screen_links {

// An offset in design units and a rotation about z; the tuning component's defaults while the
// scene has none.
struct FingerPose {
  engine::Vector3 offset;
  float rotZ = 0;
};
enum class Finger { Play, Chest, Task, ClonedButton };
FingerPose GetFinger(Finger which);

}  // namespace main_screen_links
