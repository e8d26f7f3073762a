#pragma once
// The upgrade table: one record per PropType with its per-tier values and prices.
// For now only the records and the lookups the profile makes; the loader of "Text/Upgrades"
// comes with the pickups.

#include <optional>
#include <string>
#include <vector>

#include "src/pickups/PropType.h"
#include "src/profile/LanguageKey.h"
#include "src/run/OrderedMap.h"

struct Upgrade {
  LanguageKey name = LanguageKey::NULL_;
  LanguageKey nameTwoLines = LanguageKey::NULL_;
  LanguageKey description = LanguageKey::NULL_;
  LanguageKey mysteryBoxDescription = LanguageKey::NULL_;
  int numberOfTiers = 0;
  std::optional<std::vector<float>> durations;
  float speed = 0;
  float landSpeed = 0;
  int spawnProbability = 0;
  int minimumMeters = 0;
  int coinmagnetRange = 0;
  std::optional<std::vector<int>> pricesRaw;
  int levelPriceMultiplyer = 0;
  std::string iconName;
  int weight = 0;
  std::optional<std::vector<std::string>> plusDescrip;

  // Coin price of buying `tier`; -1 without a price list or past its end.
  int getPrice(int tier) const;
};

class Upgrades {
 public:
  static OrderedMap<PropType, Upgrade>& upgrades();
};
