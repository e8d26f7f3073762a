#pragma once
// One offer of the trial schedule (a locked character, outfit or helmet to try for some days),
// as the trial manager configures it and the profile counts its progress.

#include <string>

#include "engine/core/Enum.h"
#include "src/profile/Characters.h"
#include "src/profile/Helmets.h"

// The length of the profile's trial progress list.
inline constexpr int kNumberOfTrials = 2;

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
  std::string idel, alert;  // the runner's clips while trying

  template <class A>
  void Fields(A& a) {
    a("type", type);
    a("characterType", characterType);
    a("characterThemeId", characterThemeId);
    a("helmetType", helmetType);
    a("days", days);
    a("aim", aim);
    a("taskAim", taskAim);
    a("icon", icon);
    a("idel", idel);
    a("alert", alert);
  }
};
