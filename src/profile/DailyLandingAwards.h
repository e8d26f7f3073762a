#pragma once
// The daily log-in award table. For now only the records and the lookup; the loader of
// "Text/dailyLanding" comes with the data tables.

#include <vector>

#include "src/profile/Characters.h"
#include "src/profile/ChestsData.h"

struct DailyLandingAward {
  ENGINE_NESTED_ENUM(DailyLandingRewardType, int, Coins, Chest, Keys, Character)

  DailyLandingRewardType type = DailyLandingRewardType::Coins;
  int Amount = 1;
  ChestType chestType = ChestType::Normal;
  Characters::CharacterType characterType = Characters::CharacterType::none;
  int characterThemeIndex = 0;
};

class DailyLandingAwards {
 public:
  // Day 1 first; empty until loaded.
  static std::vector<DailyLandingAward>& awards();
  // Day counted from 1; null below 1 or past the table.
  static const DailyLandingAward* GetDailyLandingAwardByID(int id);
};
