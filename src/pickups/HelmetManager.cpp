#include "src/pickups/HelmetManager.h"

#include "src/profile/PlayerInfo.h"

bool HelmetManager::isHelmetUnlocked(Helmets::HelmType type) {
  if (const auto* helm = Helmets::helmData().Find(type))
    if (helm->unlockType == Helmets::UnlockType::alwaysUnlocked) return true;
  return PlayerInfo::Instance().helmetUnlockStatus().GetOr(type, false);
}
