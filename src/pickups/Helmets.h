#pragma once
// The helmet catalogue. For now only the records and the lookups the profile makes; the loader
// of "Text/Helm" comes with the pickups.

#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "src/profile/LanguageKey.h"
#include "src/run/OrderedMap.h"

class Helmets {
 public:
  // The names are stored in the save file.
  ENGINE_NESTED_ENUM(HelmType, int, notset, normal, bouncer, snowhelm, miami, monster, rome, star)
  ENGINE_NESTED_ENUM(UnlockType, int, alwaysUnlocked, free, coins, hiddenUntillUnlocked, keys)

  struct Helm {
    LanguageKey name = LanguageKey::NULL_;
    std::string helmModelName;
    int price = 0;
    UnlockType unlockType = UnlockType::alwaysUnlocked;
    int level = 0;
    LanguageKey description = LanguageKey::NULL_;
    bool useMagent = false;
    bool useMutiplier = false;
  };

  static OrderedMap<HelmType, Helm>& helmData();
  // Display order; a helmet's position names its analytics events.
  static std::vector<HelmType>& helmOrder();
};
