#pragma once
// The upgrades screen. This is its least working form: only the offer the profile reads.

#include "src/pickups/PropType.h"

class UpgradeScreen {
 public:
  // The upgrade offered free this launch; _notset when none.
  static PropType& curFreeType();
};
