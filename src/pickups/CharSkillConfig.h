#pragma once
// Character skills: each character's list of skills with lock levels and values. For now only
// the records and the value lookups; the loaders of "Characters/CharSkill" and
// "Text/CharacterSkilConfig" come with the pickups.

#include <string>
#include <vector>

#include "engine/core/Enum.h"
#include "src/profile/Characters.h"
#include "src/run/OrderedMap.h"

ENGINE_ENUM(CharSkillType, int, None, sprint_up, magnet_up, score_bonus, coin_bonus, shield_up,
            double_up, multiple, super_shield, super_print, free_savene, distance_bonus,
            magnetic_force, guard, frantic, lucky)

struct CharSkillInfo {
  std::string skillname;
  std::string skilldescript;
  int locklevel = 0;
  int value = 0;
  CharSkillType curCharskillType = CharSkillType::None;
};

class CharSkillConfig {
 public:
  static OrderedMap<Characters::CharacterType, std::vector<CharSkillInfo>>& AllcharSkilData();

  // The character's value of the first entry of that kind; 0 without one or below its lock level.
  static int GetSkillBuff(Characters::CharacterType character, CharSkillType skill);
  // The same for the profile's current character.
  static int GetExtraPickup(CharSkillType skill);
  static int GetScoreMultiplier();
};
