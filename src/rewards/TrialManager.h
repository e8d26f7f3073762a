#pragma once
// The trial schedule. This is its least working form: a current offer that callers (and tests)
// set; the trial manager proper, with its campaign, replaces it.

#include <optional>
#include <string>

#include "engine/core/Enum.h"
#include "src/pickups/Helmets.h"
#include "src/profile/Characters.h"

ENGINE_ENUM(TrialType, int, Character, Helmet)

struct TrialInfo {
  TrialType type = TrialType::Character;
  Characters::CharacterType characterType = Characters::CharacterType::slick;
  int characterThemeId = 0;
  Helmets::HelmType helmetType = Helmets::HelmType::normal;
  int days = 0;
  int aim = 0;
  int taskAim = 0;
  std::string icon;
};

class TrialManager {
 public:
  static constexpr int NUMBER_OF_TRIALS = 2;
  static TrialManager& Instance();

  // Index of the current offer's progress value; -1 without one.
  int CurrentTrialIndex() const { return currentTrialIndex; }

  std::optional<TrialInfo> currentTrialInfo;
  int currentTrialIndex = -1;
};
