#pragma once
// Helmet ownership as the catalogue and the profile decide it. For now only the unlock test.

#include "src/pickups/Helmets.h"

class HelmetManager {
 public:
  // True for an always-unlocked helmet, else the profile's unlock entry (false when missing).
  static bool isHelmetUnlocked(Helmets::HelmType type);
};
