#pragma once
// Character skills: the display record of every skill kind ("Characters/CharSkill") and each
// character's ordered list of skills with their lock levels and values
// ("Text/CharacterSkilConfig"). A skill counts from its lock level on.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Enum.h"
#include "src/profile/Characters.h"
#include "src/common/OrderedMap.h"

// The names key "Characters/CharSkill" and are the values of "curCharskillType".
ENGINE_ENUM(CharSkillType, int, None, sprint_up, magnet_up, score_bonus, coin_bonus, shield_up,
            double_up, multiple, super_shield, super_print, free_savene, distance_bonus,
            magnetic_force, guard, frantic, lucky)

struct CharSkillInfo {
  std::string skillname;  // name of the LanguageKey whose text formats the value as {0}
  std::string skilldescript;
  int locklevel = 0;  // player level from which the skill counts
  int value = 0;
  CharSkillType curCharskillType = CharSkillType::None;

  // Nothing for an empty text or one that is not a JSON object with a member; a value of the
  // wrong kind or an unknown skill name is a table_json::TableError.
  static std::optional<CharSkillInfo> Parse(std::string_view json);
};

class CharSkillConfig {
 public:
  static OrderedMap<Characters::CharacterType, std::vector<CharSkillInfo>>& AllcharSkilData();
  static OrderedMap<CharSkillType, CharSkillInfo>& characterSkilData();

  // The skill texts; both tables start empty again. False when missing, empty or not an object
  // with a member, or on a load error.
  static bool LoadFile();
  // The characters' lists; false when missing, empty or not an object, and at a name that is
  // not a character kind (the characters before it keep their lists).
  static bool LoadFileCharSkill();
  static bool ReadSkillText(std::string_view text, std::string_view source);
  static bool ReadCharacterText(std::string_view text, std::string_view source);

  // The character's value of the first entry of that kind; 0 without one or below its lock level.
  static int GetSkillBuff(Characters::CharacterType character, CharSkillType skill);
  // The same for the profile's current character.
  static int GetExtraPickup(CharSkillType skill);
  static int GetScoreMultiplier();
  static int GetSupreShield();
  static int GetSupreSprint();
  static int GetFreeRevive();

  // Null for a kind without a display record / a character without a list.
  static const CharSkillInfo* GetCharSkillInfo(CharSkillType skill);
  static const std::vector<CharSkillInfo>* GetCharSkillInfosByChar(Characters::CharacterType type);
};
