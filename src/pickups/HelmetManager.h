#pragma once
// Helmet ownership as the catalogue and the profile decide it, and the helmet the helmet screen
// shows.

#include "engine/core/Event.h"
#include "src/profile/Helmets.h"

class HelmetManager {
 public:
  // Created on first use.
  static HelmetManager& Instance();

  // True for an always-unlocked helmet, else the profile's unlock entry (false when missing).
  static bool isHelmetUnlocked(Helmets::HelmType type);
  // Listed on the helmet screen: every helmet but the hidden kind.
  // A kind outside the catalogue is an error and is not listed.
  static bool isHelmActive(Helmets::HelmType type);

  void ChangedDisplayedHelmet(Helmets::HelmType newHelm);
  Helmets::HelmType CurrentlyDisplayedHelmet() const { return currentlyDisplayedHelmet; }
  // The profile's helmet in use.
  static Helmets::HelmType CurrentlyEquippedHelmet();

  Helmets::HelmType currentlyDisplayedHelmet = Helmets::HelmType::notset;
  engine::Event<Helmets::HelmType> OnDisplayedHelmetChange;
};
