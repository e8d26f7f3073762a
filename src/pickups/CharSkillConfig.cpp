/*
 * Works out what a character's skill is worth at the player's level. The lookups only read the
 * table, which AllcharSkilData hands out by mutable reference.
 */
#include "src/pickups/CharSkillConfig.h"

#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"

namespace {
struct CharSkillTables {
  OrderedMap<Characters::CharacterType, std::vector<CharSkillInfo>> all;
};
}  // namespace

OrderedMap<Characters::CharacterType, std::vector<CharSkillInfo>>&
CharSkillConfig::AllcharSkilData() {
  return engine::World::Current().Service<CharSkillTables>().all;
}

int CharSkillConfig::GetSkillBuff(Characters::CharacterType character, CharSkillType skill) {
  const auto* list = AllcharSkilData().Find(character);
  if (!list) return 0;
  for (const auto& info : *list) {
    // The first entry of the kind decides, and later ones are not consulted. With locklevel 5 and
    // value 10, level 4 gives 0 and level 5 gives 10.
    if (info.curCharskillType != skill) continue;
    return PlayerInfo::Instance().amountOfLevel() < info.locklevel ? 0 : info.value;
  }
  return 0;
}

int CharSkillConfig::GetExtraPickup(CharSkillType skill) {
  return GetSkillBuff(PlayerInfo::Instance().currentCharacter(), skill);
}

int CharSkillConfig::GetScoreMultiplier() {
  return GetExtraPickup(CharSkillType::multiple);
}
