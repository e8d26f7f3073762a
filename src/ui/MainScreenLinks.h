#pragma once
// The main menu's calls into neighbours that reach it only through the UI stand-ins for now
// (the trial manager's flag and the server picture) and the finger poses of the UI tuning
// values. Kept apart because the stand-in header and the run controller's header cannot meet
// in one source.

#include <functional>

#include "engine/core/Math.h"

namespace main_screen_links {

void ClearPreUseTryRole();
bool HasPictureUrl();
int RegisterOnPictrueUrlChange(std::function<void()> handler);
void UnregisterOnPictrueUrlChange(int id);

// An offset in design units and a rotation about z; the tuning component's defaults while the
// scene has none.
struct FingerPose {
  engine::Vector3 offset;
  float rotZ = 0;
};
enum class Finger { Play, Chest, Task, ClonedButton };
FingerPose GetFinger(Finger which);

}  // namespace main_screen_links
