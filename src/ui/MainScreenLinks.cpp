/*
 * Picks where a tutorial finger sits and how it is turned for a given target. The tuning component
 * supplies both values when the scene has one, and fixed numbers stand in otherwise.
 */
#include "src/ui/MainScreenLinks.h"

#include "src/ui/UIPosScalesAndAtlas.h"

namespace main_screen_links {

FingerPose GetFinger(Finger which) {
  const UIPosScalesAndAtlas* t = UIPosScalesAndAtlas::Instance();
  switch (which) {
    case Finger::Play:
      return t ? FingerPose{t->mainScreenPlayFingerOffset, t->mainScreenPlayFingerRotZ}
               : FingerPose{{0, 212, 0}, 100};
    case Finger::Chest:
      return t ? FingerPose{t->mainScreenChestFingerOffset, t->mainScreenChestFingerRotZ}
               : FingerPose{{22, 185, 0}, 80};
    case Finger::Task:
      return t ? FingerPose{t->mainScreenTaskFingerOffset, t->mainScreenTaskFingerRotZ}
               : FingerPose{{22, 185, 0}, 80};
    case Finger::ClonedButton:
      return t ? FingerPose{t->taskPopupButtoneFingerOffset, t->taskPopupButtoneFingerRotZ}
               : FingerPose{{119, -37, 0}, 0};
  }
  // Reached only by a value outside the four cases, giving the default pose with rotation 0.
  return {};
}

}  // namespace main_screen_links
