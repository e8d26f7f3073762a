#include "src/profile/CharSkillConfig.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/TableJson.h"

namespace {
struct CharSkillTables {
  OrderedMap<Characters::CharacterType, std::vector<CharSkillInfo>> all;
  OrderedMap<CharSkillType, CharSkillInfo> skills;
};
CharSkillTables& SkillData() {
  return engine::World::Current().Service<CharSkillTables>();
}
}  // namespace

std::optional<CharSkillInfo> CharSkillInfo::Parse(std::string_view json) {
  if (json.empty()) return std::nullopt;
  auto j = table_json::TryParse(json);
  if (!j || !j->is_object() || j->empty()) return std::nullopt;
  CharSkillInfo info;
  table_json::ReadString(*j, "skillname", info.skillname);
  table_json::ReadString(*j, "skilldescript", info.skilldescript);
  table_json::ReadInt(*j, "locklevel", info.locklevel);
  table_json::ReadInt(*j, "value", info.value);
  table_json::ReadEnum(*j, "curCharskillType", info.curCharskillType);
  return info;
}

OrderedMap<Characters::CharacterType, std::vector<CharSkillInfo>>&
CharSkillConfig::AllcharSkilData() {
  return SkillData().all;
}

OrderedMap<CharSkillType, CharSkillInfo>& CharSkillConfig::characterSkilData() {
  return SkillData().skills;
}

bool CharSkillConfig::LoadFile() {
  constexpr std::string_view path = "Characters/CharSkill";
  auto text = engine::Resources::LoadText(path);
  if (!text || text->empty()) {
    engine::Log::Error("CharSkillConfig: " + std::string(path) + " is missing or empty");
    return false;
  }
  return ReadSkillText(*text, path);
}

bool CharSkillConfig::ReadSkillText(std::string_view text, std::string_view source) {
  auto doc = table_json::TryParse(text);
  if (!doc || !doc->is_object() || doc->empty()) {
    engine::Log::Error(std::string(source) + ": not an object of skills");
    return false;
  }
  AllcharSkilData().Clear();
  auto& skills = characterSkilData();
  skills.Clear();
  try {
    for (const auto& [name, value] : doc->items()) {
      std::string what = std::string(source) + " " + name;
      auto type = table_json::EnumByName<CharSkillType>(name, what);
      if (skills.Contains(type)) throw table_json::TableError(what + ": given twice");
      const std::string& record = table_json::AsString(value, what);
      auto info = table_json::InRecord(what, [&] { return CharSkillInfo::Parse(record); });
      if (!info) throw table_json::TableError(what + ": not a skill record");
      skills.Set(type, *info);
    }
  } catch (const table_json::TableError& e) {
    engine::Log::Error(e.what());
    return false;
  }
  return true;
}

bool CharSkillConfig::LoadFileCharSkill() {
  constexpr std::string_view path = "Text/CharacterSkilConfig";
  auto text = engine::Resources::LoadText(path);
  if (!text || text->empty()) {
    engine::Log::Error("CharSkillConfig: " + std::string(path) + " is missing or empty");
    return false;
  }
  return ReadCharacterText(*text, path);
}

bool CharSkillConfig::ReadCharacterText(std::string_view text, std::string_view source) {
  auto doc = table_json::TryParse(text);
  if (!doc || !doc->is_object()) {
    engine::Log::Error(std::string(source) + ": not an object of skill lists");
    return false;
  }
  auto& all = AllcharSkilData();
  all.Clear();
  try {
    for (const auto& [name, value] : doc->items()) {
      std::string what = std::string(source) + " " + name;
      auto type = table_json::EnumByName<Characters::CharacterType>(name, what);
      if (all.Contains(type)) throw table_json::TableError(what + ": given twice");
      std::vector<CharSkillInfo> list;
      auto inner = table_json::TryParse(table_json::AsString(value, what));
      // A value that is not a list gives the character no skills.
      if (!inner || !inner->is_array()) {
        engine::Log::Warning(what + ": the skills are not a JSON list; the character has none");
      } else {
        for (size_t i = 0; i < inner->size(); ++i) {
          std::string item = what + " skill " + std::to_string(i);
          const std::string& record = table_json::AsString((*inner)[i], item);
          auto info = table_json::InRecord(item, [&] { return CharSkillInfo::Parse(record); });
          if (!info) throw table_json::TableError(item + ": not a skill record");
          list.push_back(*info);
        }
      }
      all.Set(type, std::move(list));
    }
  } catch (const table_json::TableError& e) {
    engine::Log::Error(e.what());
    return false;
  }
  return true;
}

int CharSkillConfig::GetSkillBuff(Characters::CharacterType character, CharSkillType skill) {
  const auto* list = AllcharSkilData().Find(character);
  if (!list) return 0;
  for (const auto& info : *list) {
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
int CharSkillConfig::GetSupreShield() {
  return GetExtraPickup(CharSkillType::super_shield);
}
int CharSkillConfig::GetSupreSprint() {
  return GetExtraPickup(CharSkillType::super_print);
}
int CharSkillConfig::GetFreeRevive() {
  return GetExtraPickup(CharSkillType::free_savene);
}

const CharSkillInfo* CharSkillConfig::GetCharSkillInfo(CharSkillType skill) {
  return characterSkilData().Find(skill);
}

const std::vector<CharSkillInfo>* CharSkillConfig::GetCharSkillInfosByChar(
    Characters::CharacterType type) {
  return AllcharSkilData().Find(type);
}
