/*
 * Keeps the table of level brackets and answers what a level costs, awards and draws from it.
 * LoadFile fetches the text and ReadText turns it into brackets, or two built-in brackets stand in
 * when there is no text. The lookups all go through FindBracket and fall back to a fixed or empty
 * answer when it finds nothing. The table is a service of the current world, apart from the
 * manager object, so the static lookups work without creating the manager and its cool-down.
 */
#include "src/profile/LevelExpManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "src/profile/TableJson.h"

namespace {

struct LevelTable {
  OrderedMap<int, LevelExpManager::LevelExpData> brackets;
};

// Both awards are Coin with amount 0 and the three prizes weigh 0. Roll on such a bracket has a
// total of 0, so its first entry passes the test at once and is returned.
LevelExpManager::LevelExpData DefaultBracket(int minLevel, int maxLevel, int coefficient) {
  LevelExpManager::LevelExpData d;
  d.minLevel = minLevel;
  d.maxLevel = maxLevel;
  d.expCoefficient = coefficient;
  d.levelAwardAmount = 2;
  d.levelAwards.assign(2, {LevelExpManager::LevelAwardType::Coin, 0});
  d.prizeEntries.assign(3, {LevelExpManager::PrizeEntryType::SEB, 0, 0, 0});
  return d;
}

}  // namespace

LevelExpManager& LevelExpManager::Instance() {
  return engine::World::Current().Service<LevelExpManager>();
}

OrderedMap<int, LevelExpManager::LevelExpData>& LevelExpManager::levelExpDatas() {
  return engine::World::Current().Service<LevelTable>().brackets;
}

LevelExpManager::LevelExpData& LevelExpManager::LevelExpData::Parse(std::string_view json) {
  table_json::ReadRecord(json, *this, "level bracket");
  return *this;
}

// Weights need not add up to 1, because the random value is scaled by their total. With weights 5,
// 3 and 2 and a value of 0.6 the target is 6; the running sums are 5 and then 8, so the second
// entry is drawn.
LevelExpManager::PrizeEntry LevelExpManager::LevelExpData::Roll() const {
  if (prizeEntries.empty()) return {};
  float total = 0;
  for (const auto& e : prizeEntries) total += e.weight;
  float r = engine::Random::Value();
  float sum = 0;
  for (const auto& e : prizeEntries) {
    sum += e.weight;
    if (total * r <= sum) return e;
  }
  return prizeEntries.front();
}

bool LevelExpManager::LoadFile() {
  constexpr std::string_view path = "Characters/levelExp";
  auto text = engine::Resources::LoadText(path);
  if (!text || text->empty()) {
    engine::Log::Warning("LevelExpManager: " + std::string(path) +
                         " is missing or empty; the default level brackets are used");
    auto& table = levelExpDatas();
    table.Clear();
    // The ranges overlap and the first match wins: level 5 gets 29, level 10 gets 39. Level 20 is
    // in neither, and GetExpCoefficient then answers 29.
    table.Set(0, DefaultBracket(1, 10, 29));
    table.Set(1, DefaultBracket(2, 20, 39));
    return false;
  }
  return ReadText(*text, path);
}

bool LevelExpManager::ReadText(std::string_view text, std::string_view source) {
  using table_json::TableError;
  auto& table = levelExpDatas();
  table.Clear();
  auto doc = table_json::TryParse(text);
  if (!doc || !doc->is_object() || doc->empty()) {
    engine::Log::Error(std::string(source) + ": not an object of level brackets");
    return false;
  }
  try {
    for (const auto& [name, value] : doc->items()) {
      std::string what = std::string(source) + " " + name;
      int key = 0;
      auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), key);
      // from_chars stops at the first character that is no digit, so the end is compared too:
      // "12a" is refused. "7" and "07" both give 7 and meet the duplicate check below.
      if (ec != std::errc() || end != name.data() + name.size())
        throw TableError(what + ": the key is not a whole number");
      if (table.Contains(key)) throw TableError(what + ": given twice");
      LevelExpData bracket;
      const std::string& record = table_json::AsString(value, what);
      table_json::InRecord(what, [&] { bracket.Parse(record); });
      // Stored only after its record has parsed, so a failing bracket is never left half filled in
      // the table.
      table.Set(key, std::move(bracket));
    }
  } catch (const TableError& e) {
    engine::Log::Error(e.what());
    return false;
  }
  return true;
}

const LevelExpManager::LevelExpData* LevelExpManager::FindBracket(int level) {
  const auto& table = levelExpDatas();
  int count = static_cast<int>(table.Size());
  // With three brackets keyed 1, 2 and 3, key 3 is not below the count, so that bracket takes any
  // level the first two did not. The returned pointer leads into the table and must not be kept
  // across a reload.
  for (const auto& [key, data] : table)
    if ((data.minLevel <= level && level < data.maxLevel) || key >= count) return &data;
  return nullptr;
}

float LevelExpManager::GetExpCoefficient(int level) {
  const LevelExpData* bracket = FindBracket(level);
  return bracket ? static_cast<float>(bracket->expCoefficient) : 29.0f;
}

std::map<LevelExpManager::LevelAwardType, int> LevelExpManager::GetTaskLevelRewards(float level) {
  std::map<LevelAwardType, int> rewards;
  // The cast drops the fraction, so level 9.9 uses the bracket of 9. Awards of the same kind are
  // not added up: the later one replaces the earlier.
  if (const LevelExpData* bracket = FindBracket(static_cast<int>(level)))
    for (const auto& award : bracket->levelAwards) rewards[award.levelAwardType] = award.awardNum;
  return rewards;
}

LevelExpManager::PrizeEntry LevelExpManager::GetLevelFreeViewBox(float level) {
  const LevelExpData* bracket = FindBracket(static_cast<int>(level));
  return bracket ? bracket->Roll() : PrizeEntry{};
}
