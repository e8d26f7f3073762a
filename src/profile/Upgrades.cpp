/*
 * Turns the upgrade text into a table of records by PropType and answers price and name questions
 * from them. Load fetches the text and hands it to ReadText, which empties the table, parses each
 * row through Upgrade::Parse and then checks the spawn weights. The table lives in a service of
 * the current world, so references to it belong to that world. Prices are not fixed by the table
 * alone: getPrice also asks the TasksManager how far the storyline has come.
 */
#include "src/profile/Upgrades.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "src/profile/Strings.h"
#include "src/profile/TableJson.h"
#include "src/profile/TasksManager.h"

namespace {

// loadedOk tells LoadFile how the last Load went, since Load itself returns the rows whether or
// not the reading succeeded.
struct UpgradesTable {
  OrderedMap<PropType, Upgrade> upgrades;
  bool loadedOk = false;
};

UpgradesTable& Table() {
  return engine::World::Current().Service<UpgradesTable>();
}

float ParseFloat(const std::string& s, std::string_view what) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text has to be used up, so "12x" is refused rather than read as 12; an empty text is
  // refused too.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size())
    throw table_json::TableError(std::string(what) + ": \"" + s + "\" is not a number");
  return v;
}

int ParseInt(const std::string& s, std::string_view what) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size())
    throw table_json::TableError(std::string(what) + ": \"" + s + "\" is not a whole number");
  return v;
}

// A list text; an empty text gives no list.
template <class T, class F>
void ReadList(const table_json::Json& j, std::string_view key, std::optional<std::vector<T>>& out,
              F parse) {
  std::string text;
  // When no text is read for the key, the list keeps what it had.
  if (!table_json::ReadString(j, key, text)) return;
  if (text.empty()) {
    out.reset();
    return;
  }
  // Collected apart and moved in at the end, so a bad item that throws leaves out as it was. For
  // durations, "10-15-20" becomes 10, 15 and 20.
  std::vector<T> items;
  for (const auto& part : table_json::SplitDash(text)) items.push_back(parse(part, key));
  out = std::move(items);
}

void ReadNumberText(const table_json::Json& j, std::string_view key, float& out) {
  std::string text;
  if (table_json::ReadString(j, key, text)) out = ParseFloat(text, key);
}

}  // namespace

OrderedMap<PropType, Upgrade>& Upgrades::upgrades() {
  return Table().upgrades;
}

int Upgrade::getPrice(int tier) const {
  // The length of the price list sets the limit here, not numberOfTiers.
  if (!pricesRaw || tier < 0 || tier >= static_cast<int>(pricesRaw->size())) return -1;
  auto& tasks = TasksManager::Instance();
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. The set
  // reached is held between 0 and the number of storyline sets; with a base price of 500, a
  // multiplier of 100 and 3 sets, the price is 800.
  int sets = std::clamp(tasks.currentTaskSet(), 0, std::max(0, tasks.taskSetStoryCount()));
  return (*pricesRaw)[tier] + levelPriceMultiplyer * sets;
}

LanguageKey Upgrade::GetName() const {
  return Strings::Get(nameTwoLines).empty() ? name : nameTwoLines;
}

Upgrade Upgrade::Parse(std::string_view json) {
  Upgrade u;
  auto parsed = table_json::TryParse(json);
  // Gives the defaults without a message; ReadText makes the same test beforehand so that it can
  // log a warning naming the row.
  if (!parsed || !parsed->is_object()) return u;
  const table_json::Json& j = *parsed;
  table_json::ReadKey(j, "name", u.name);
  table_json::ReadKey(j, "nameTwoLines", u.nameTwoLines);
  table_json::ReadKey(j, "description", u.description);
  table_json::ReadKey(j, "mysteryBoxDescription", u.mysteryBoxDescription);
  table_json::ReadInt(j, "numberOfTiers", u.numberOfTiers);
  ReadList(j, "durations", u.durations, ParseFloat);
  ReadNumberText(j, "speed", u.speed);
  ReadNumberText(j, "landSpeed", u.landSpeed);
  table_json::ReadInt(j, "spawnProbability", u.spawnProbability);
  table_json::ReadInt(j, "minimumMeters", u.minimumMeters);
  table_json::ReadInt(j, "coinmagnetRange", u.coinmagnetRange);
  ReadList(j, "pricesRaw", u.pricesRaw, ParseInt);
  table_json::ReadInt(j, "levelPriceMultiplyer", u.levelPriceMultiplyer);
  table_json::ReadString(j, "iconName", u.iconName);
  table_json::ReadInt(j, "weight", u.weight);
  ReadList(j, "plusDescrip", u.plusDescrip,
           [](const std::string& s, std::string_view) { return s; });
  return u;
}

bool Upgrades::LoadFile() {
  Load();
  return Table().loadedOk;
}

OrderedMap<PropType, Upgrade>& Upgrades::Load() {
  constexpr std::string_view path = "Text/Upgrades";
  auto& table = Table();
  // Cleared before anything can fail, so an earlier success cannot be mistaken for this one.
  table.loadedOk = false;
  auto text = engine::Resources::LoadText(path);
  if (!text) {
    // A missing file also drops the rows of an earlier load.
    table.upgrades.Clear();
    engine::Log::Error("Upgrades: " + std::string(path) + " is missing");
    return table.upgrades;
  }
  table.loadedOk = ReadText(*text, path);
  return table.upgrades;
}

bool Upgrades::ReadText(std::string_view text, std::string_view source) {
  auto& table = upgrades();
  // Emptied before parsing: rows from an earlier text never mix with the new ones, and the check
  // for a type given twice sees only this text.
  table.Clear();
  try {
    table_json::Json doc = table_json::Parse(text, source);
    if (!doc.is_object()) throw table_json::TableError(std::string(source) + ": not an object");
    for (const auto& [name, value] : doc.items()) {
      std::string what = std::string(source) + " " + name;
      PropType type = table_json::EnumByName<PropType>(name, what);
      if (table.Contains(type)) throw table_json::TableError(what + ": given twice");
      // The value is itself a string of JSON, so each record is parsed a second time, apart from
      // the outer document.
      const std::string& record = table_json::AsString(value, what);
      auto parsed = table_json::TryParse(record);
      if (!parsed || !parsed->is_object())
        engine::Log::Warning(what +
                             ": the record is not a JSON object; the row keeps its defaults");
      table.Set(type, table_json::InRecord(what, [&] { return Upgrade::Parse(record); }));
    }
  } catch (const table_json::TableError& e) {
    // The first bad row ends the reading; rows set before it stay in the table.
    engine::Log::Error(e.what());
    return false;
  }
  // The spawn draw adds the weights in an int: a negative weight, or one that takes the sum past
  // 2147483647, is refused (the row keeps everything else and never spawns).
  int64_t sum = 0;
  // Table order decides which row loses its weight. With weights 2147483000, 700 and 600, the
  // second would reach 2147483700 and becomes 0, while the third still fits at 2147483600.
  for (auto& [type, u] : table) {
    std::string row = std::string(source) + " " + engine::EnumName(type);
    if (u.spawnProbability < 0) {
      engine::Log::Error(row + ": spawnProbability " + std::to_string(u.spawnProbability) +
                         " is negative; the row's weight is refused");
      u.spawnProbability = 0;
    } else if (sum + u.spawnProbability > INT_MAX) {
      engine::Log::Error(row + ": spawnProbability " + std::to_string(u.spawnProbability) +
                         " takes the weights past 2147483647; the row's weight is refused");
      u.spawnProbability = 0;
    }
    // A refused weight adds 0 here. The sum is 64 bits wide so that the test above can go past the
    // int limit without overflowing.
    sum += u.spawnProbability;
  }
  return true;
}
