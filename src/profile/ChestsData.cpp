/*
 * Holds the chest, chest template and prize template tables in one record per world, and draws and
 * pays prizes from them. The loaders fetch a text, hand it to one shared reader and, where the
 * text is missing, fill the table with default records. Opening a chest asks one pool per prize;
 * each pool drops tokens the player has no use for, which it learns from the prize templates and
 * the player's profile. The templates therefore have to be loaded before the first draw, since an
 * entry without a template is not dropped. Paying goes through the prize template, whose flags
 * pick the part of the profile to change.
 */
#include "src/profile/ChestsData.h"

#include <algorithm>
#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/TableJson.h"
#include "src/profile/TasksManager.h"

namespace {

struct ChestTables {
  OrderedMap<ChestType, Chest> chests;
  OrderedMap<ChestType, ChestTemplate> chestTemplates;
  OrderedMap<PrizeEntryType, PrizeEntryTemplate> prizeEntryTemplates;
};

ChestTables& ChestData() {
  return engine::World::Current().Service<ChestTables>();
}

// Tokens of these characters are left out of a draw once the player cannot use them.
bool MayBeExcluded(PrizeEntryType t) {
  // The range test leans on the declaration order of PrizeEntryType: it covers Symbolexplorer,
  // Symbolfrank, Symbolspike, SymbolSlick and Symboldarcy. Symboleva just before it and
  // SymbolCaesar onwards stay in the draw whatever the player holds, so moving a name in the
  // enumeration changes which tokens are filtered.
  return t == PrizeEntryType::Symbol ||
         (t >= PrizeEntryType::Symbolexplorer && t <= PrizeEntryType::Symboldarcy);
}

bool Excluded(const PrizeEntry& e) {
  if (!MayBeExcluded(e.itemType)) return false;
  const PrizeEntryTemplate* t = ChestsData::GetPrizeEntryTemplate(e.itemType);
  // The profile is asked about the character named by the template, not about the prize kind.
  // Without a template the entry stays in the draw.
  return t && !PlayerInfo::Instance().IsSymbolUseful(t->characterType);
}

// Members named after the key enumeration, in its value order; other members are ignored.
template <class Key, class Record>
bool ReadTable(std::string_view text, std::string_view source, OrderedMap<Key, Record>& table,
               void (*onRecord)(Key, Record&)) {
  // The old content goes before anything is parsed, so after a failure the table holds only the
  // records read ahead of the error, not the previous table.
  table.Clear();
  try {
    table_json::Json doc = table_json::Parse(text, source);
    if (!doc.is_object()) throw table_json::TableError(std::string(source) + ": not an object");
    for (const auto& [name, value] : doc.items())
      if (!engine::ParseEnum<Key>(name))
        engine::Log::Warning(std::string(source) + ": the member \"" + name +
                             "\" names nothing the table holds; it is ignored");
    // The walk follows the enumeration and not the document, which makes the table's order
    // independent of the order of members in the text.
    for (Key key : engine::EnumValues<Key>()) {
      std::string name = engine::EnumName(key);
      auto it = doc.find(name);
      if (it == doc.end() || table.Contains(key)) continue;
      std::string what = std::string(source) + " " + name;
      Record record;
      // A member's value is a string that itself contains JSON, hence the second read. The name
      // built above tells which source and member an error belongs to.
      table_json::ReadRecord(table_json::AsString(*it, what), record, what);
      if (onRecord) onRecord(key, record);
      // Stored last, so a record that throws while being read never enters the table.
      table.Set(key, std::move(record));
    }
  } catch (const table_json::TableError& e) {
    engine::Log::Error(e.what());
    return false;
  }
  return true;
}

std::optional<std::string> LoadOrLog(std::string_view path, std::string_view message) {
  auto text = engine::Resources::LoadText(path);
  if (!text) engine::Log::Error(std::string(message) + " (" + std::string(path) + ")");
  return text;
}

}  // namespace

// ---- draws ----

PrizeEntry PrizeEntryPool::Roll() const {
  // Only eligible weights are summed, so the share of a dropped entry is spread over the rest in
  // proportion. With weights 50, 30 and 20 and the second dropped, the total is 70; a random value
  // of 0.8 gives 56, which passes the first running sum of 50 and stops at 70, the third entry.
  std::vector<const PrizeEntry*> eligible;
  float total = 0;
  for (const auto& e : prizeEntries) {
    if (Excluded(e)) continue;
    eligible.push_back(&e);
    total += e.weight;
  }
  if (eligible.empty()) return {};
  float r = engine::Random::Value();
  float sum = 0;
  for (const PrizeEntry* e : eligible) {
    sum += e->weight;
    if (total * r <= sum) return *e;
  }
  // Rounding ended the walk: the last prize that may be drawn.
  return *eligible.back();
}

std::vector<PrizeEntry> Chest::Roll() const {
  // No opening shows more prizes than a run holds chests; a count past that is a data error.
  constexpr int kMostPrizes = 64;
  // A negative count becomes 0 and yields an empty list.
  int count = std::clamp(entryCount, 0, kMostPrizes);
  std::vector<PrizeEntry> prizes;
  for (int i = 0; i < count; ++i) {
    if (i >= static_cast<int>(PrizeEntryses.size())) {
      engine::Log::Error("Chest " + engine::EnumName(type) + " has no prize pool " +
                         std::to_string(i));
      // An empty prize takes the missing pool's place, so the result still has one prize per
      // requested slot and index i still belongs to pool i.
      prizes.emplace_back();
      continue;
    }
    // This is a copy, so writing the drawn amount into both bounds leaves the pool ready for the
    // next opening. A drawn 7 out of 5 to 10 is returned with min 7 and max 7.
    PrizeEntry p = PrizeEntryses[i].Roll();
    int amount = engine::Random::Range(p.min, p.max);
    p.min = p.max = amount;
    prizes.push_back(p);
  }
  return prizes;
}

Chest& Chest::Parse(std::string_view json) {
  table_json::ReadRecord(json, *this, "chest");
  return *this;
}

ChestTemplate& ChestTemplate::Parse(std::string_view json) {
  table_json::ReadRecord(json, *this, "chest template");
  return *this;
}

PrizeEntryTemplate& PrizeEntryTemplate::Parse(std::string_view json) {
  table_json::ReadRecord(json, *this, "prize template");
  return *this;
}

// ---- prize templates ----

int PrizeEntryTemplate::Total() const {
  // Both lookups compare against the unlock rule because a price counts tokens only under that
  // rule; under another one it is an amount of coins or keys.
  if (!isSymbol) return -1;
  const Characters::Model* model = Characters::characterData().Find(characterType);
  if (model && model->unlockType == Characters::UnlockType::symbols) return model->Price;
  for (int idx = 1; idx <= 9; ++idx) {
    const CharacterTheme* theme = CharacterThemes::GetThemeForCharacter(characterType, idx);
    // The first index without a theme ends the search, so outfits have to be numbered from 1
    // without gaps to be found.
    if (!theme) break;
    if (theme->unlockType == Characters::UnlockType::symbols) return theme->price;
  }
  return -1;
}

int PrizeEntryTemplate::Have() const {
  if (!isSymbol) return -1;
  return PlayerInfo::Instance().GetCollectedSymbols(characterType, 0);
}

// The flags are tested in the order token, prop, experience, and the first one set decides; a
// record with none of them set pays nothing.
void PrizeEntryTemplate::PayoutReward(ChestType chestType, int amount) const {
  PlayerInfo& profile = PlayerInfo::Instance();
  if (isSymbol) {
    profile.CollectSymbol(characterType, amount);
    // Reported after the token is added, so the count passed on is read from the updated profile.
    TasksManager::Instance().PlayerDidThis(TaskTarget::UnlockSkinTimes, profile.GetLockSkinNum(),
                                           -1);
  } else if (isProp) {
    profile.IncreaseUpgradeAmount(propType, amount);
  } else if (isExp) {
    // Widened before multiplying, because the product can leave the int range: 60000 units of
    // 50000 points make 3000000000. Only the figure sent to the statistics is clamped, here to
    // 2147483647.
    int64_t exp = static_cast<int64_t>(amount) * ExpPoint;
    profile.AddExp(exp);
    // The level check has to follow AddExp to take the new experience into account.
    TasksManager::Instance().CheckPlayerLevel(true);
    const char* event = nullptr;
    switch (chestType) {
      case ChestType::Normal:
        event = "get_exp_shop_normal_box";
        break;
      case ChestType::Sliver:
        event = "get_exp_shop_silver_box";
        break;
      case ChestType::Gold:
        event = "get_exp_shop_gold_box";
        break;
      case ChestType::View:
        event = "get_exp_shop_video_box";
        break;
      case ChestType::Free:
        event = "get_exp_shop_free_box";
        break;
      case ChestType::Game:
        event = "get_exp_gameover_game_box";
        break;
      default:
        break;
    }
    // A chest kind without an event name still pays its experience; only the statistics call is
    // skipped.
    if (event)
      OrbisSdk::Statistics("", "", event, 0,
                           static_cast<int>(std::clamp<int64_t>(exp, INT_MIN, INT_MAX)));
  }
}

// ---- tables ----

OrderedMap<ChestType, Chest>& ChestsData::chests() {
  return ChestData().chests;
}
OrderedMap<ChestType, ChestTemplate>& ChestsData::chestTemplates() {
  return ChestData().chestTemplates;
}
OrderedMap<PrizeEntryType, PrizeEntryTemplate>& ChestsData::prizeEntryTemplates() {
  return ChestData().prizeEntryTemplates;
}

const Chest* ChestsData::GetChest(ChestType type) {
  return chests().Find(type);
}
const ChestTemplate* ChestsData::GetChestTemplate(ChestType type) {
  return chestTemplates().Find(type);
}
const PrizeEntryTemplate* ChestsData::GetPrizeEntryTemplate(PrizeEntryType type) {
  return prizeEntryTemplates().Find(type);
}

bool ChestsData::LoadFile() {
  // Each loader runs before the results are combined. Chaining the calls with && would skip the
  // later tables after the first failure.
  bool a = LoadChestFile();
  bool b = LoadChestTemplateFile();
  bool c = LoadPrizeEntryTemplateFile();
  return a && b && c;
}

bool ChestsData::LoadChestFile() {
  auto text = LoadOrLog("Text/Chest/chest", "The chest file is not exist at /chest.");
  // The default table below serves a missing text only; a text that does not read keeps what
  // ReadTable left behind.
  if (text) return ReadChests(*text, "Text/Chest/chest");
  // Without the table every chest opens into three prizes from empty pools.
  auto& table = chests();
  table.Clear();
  for (int t = 0; t <= static_cast<int>(ChestType::Game); ++t) {
    Chest c;
    c.type = static_cast<ChestType>(t);
    c.entryCount = 3;
    // The ten entries are default ones of kind None with weight 0. Their total is 0, so a draw
    // stops at the first and returns a None prize with bounds 0 and 0.
    c.PrizeEntryses.assign(3, PrizeEntryPool{std::vector<PrizeEntry>(10)});
    table.Set(c.type, c);
  }
  return false;
}

bool ChestsData::LoadChestTemplateFile() {
  auto text = LoadOrLog("Text/Chest/chestTemplate",
                        "The chestTemplate file is not exist at /chestTemplate.");
  if (text) return ReadChestTemplates(*text, "Text/Chest/chestTemplate");
  auto& table = chestTemplates();
  table.Clear();
  // Default records keep GetChestTemplate from returning null for the kinds up to Game; None gets
  // no entry.
  for (int t = 0; t <= static_cast<int>(ChestType::Game); ++t)
    table.Set(static_cast<ChestType>(t), ChestTemplate{});
  return false;
}

bool ChestsData::LoadPrizeEntryTemplateFile() {
  auto text = LoadOrLog("Text/Chest/prizeEntryTemplate",
                        "The chest file is not exist at /prizeEntryTemplate.");
  if (text) return ReadPrizeEntryTemplates(*text, "Text/Chest/prizeEntryTemplate");
  auto& table = prizeEntryTemplates();
  table.Clear();
  for (int t = 0; t <= static_cast<int>(PrizeEntryType::SymbolTorvik); ++t) {
    PrizeEntryTemplate p;
    // The kind is not among the fields read from text, so it is set by hand here and by the
    // callback in ReadPrizeEntryTemplates.
    p.kind = static_cast<PrizeEntryType>(t);
    table.Set(p.kind, p);
  }
  return false;
}

bool ChestsData::ReadChests(std::string_view text, std::string_view source) {
  return ReadTable<ChestType, Chest>(text, source, chests(), nullptr);
}

bool ChestsData::ReadChestTemplates(std::string_view text, std::string_view source) {
  return ReadTable<ChestType, ChestTemplate>(text, source, chestTemplates(), nullptr);
}

bool ChestsData::ReadPrizeEntryTemplates(std::string_view text, std::string_view source) {
  return ReadTable<PrizeEntryType, PrizeEntryTemplate>(
      text, source, prizeEntryTemplates(),
      [](PrizeEntryType key, PrizeEntryTemplate& t) { t.kind = key; });
}
