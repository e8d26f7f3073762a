#pragma once
// One reward waiting to be celebrated, and its text form inside the save file.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Enum.h"
#include "src/profile/Helmets.h"
#include "src/common/PropType.h"
#include "src/profile/Characters.h"

// Why the reward exists.
ENGINE_ENUM(CelebrationRewardOrigin, int, Notset, Chest, SuperChest, CharacterUnlock, HelmetUnlock,
            NewHighScore, ChestMini)

// What is celebrated.
ENGINE_ENUM(CelebrationRewardType, int, _notset, coins, powerup, symbol, trophy, medal, keys,
            specialHelm, character, highscore, topRun)

struct CelebrationReward {
  ::CelebrationRewardOrigin CelebrationRewardOrigin = ::CelebrationRewardOrigin::Notset;
  CelebrationRewardType rewardType = CelebrationRewardType::_notset;
  int amount = 0;
  Characters::CharacterType characterType = Characters::CharacterType::slick;
  int characterThemeIndex = 0;
  Helmets::HelmType helmType = Helmets::HelmType::notset;
  PropType powerupType = PropType::helmet;
  int64_t Uid = 0;
  int rank = 1;
  int score = 0;

  void ResetToDefaultValues();
  bool Find(const CelebrationReward& other) const { return Uid == other.Uid; }

  // Eleven fields, each followed by ",".
  std::string ToString() const;
  // Fills the record from one saved entry. False when the entry does not parse completely:
  // the fields from the first bad one on keep their reset defaults.
  bool PopulateFromString(std::string_view rewardAsString);
};
