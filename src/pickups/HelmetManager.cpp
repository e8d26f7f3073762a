/*
 * Answers helmet questions from the catalogue and the profile without storing ownership itself;
 * its only state is the displayed helmet, whose changes it announces.
 */
#include "src/pickups/HelmetManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"

HelmetManager& HelmetManager::Instance() {
  return engine::World::Current().Service<HelmetManager>();
}

bool HelmetManager::isHelmetUnlocked(Helmets::HelmType type) {
  // The catalogue is asked first, so an always-unlocked helmet needs no profile entry; a kind it
  // lacks still falls through to the profile.
  if (const auto* helm = Helmets::helmData().Find(type))
    if (helm->unlockType == Helmets::UnlockType::alwaysUnlocked) return true;
  return PlayerInfo::Instance().helmetUnlockStatus().GetOr(type, false);
}

bool HelmetManager::isHelmActive(Helmets::HelmType type) {
  const auto* helm = Helmets::helmData().Find(type);
  if (!helm) {
    engine::Log::Error("HelmetManager: helmet " + engine::EnumName(type) +
                       " is not in the catalogue");
    return false;
  }
  return helm->unlockType != Helmets::UnlockType::hiddenUntillUnlocked;
}

void HelmetManager::ChangedDisplayedHelmet(Helmets::HelmType newHelm) {
  // Stored before the event, so listeners reading the field see the new helmet. Setting the same
  // helmet again raises the event too.
  currentlyDisplayedHelmet = newHelm;
  OnDisplayedHelmetChange(newHelm);
}

Helmets::HelmType HelmetManager::CurrentlyEquippedHelmet() {
  return PlayerInfo::Instance().currentHelmet();
}
