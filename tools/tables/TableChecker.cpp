// Loads every static data table with the game's own readers, in the start-up order, and checks
// what the readers do not: that every sprite exists in an atlas, every text key has a text,
// every cross-reference points at something, and the tables hold what the game relies on.
//
//   check_tables [ASSETS_DIR]
//
// Prints each problem and exits with 1 when there is one; 0 and a summary otherwise.

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "src/app/start/RegisterGameTypes.h"
#include "src/profile/CharSkillConfig.h"
#include "src/profile/Helmets.h"
#include "src/profile/Upgrades.h"
#include "src/profile/Achievements.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/Characters.h"
#include "src/profile/ChestsData.h"
#include "src/profile/DailyLandingAwards.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksData.h"
#include "src/profile/UpdateRewardManager.h"

namespace {

using C = Characters::CharacterType;

// Every check appends here and carries on, so one run lists all it finds, in the order found. main
// prints the list at the end, and whether it is empty decides between exit codes 0 and 1.
std::vector<std::string> problems;

void Problem(const std::string& what) {
  problems.push_back(what);
}

// The result is more than message text: "chest_" and "helm_" are put before it to form sprite
// names, so renaming an enumerator of those kinds also changes which picture must exist.
template <class E>
std::string Name(E e) {
  return engine::EnumName(e);
}

// The key's number is the index, so kLanguageKeyNames must list the names in the enum's order.
std::string KeyName(LanguageKey key) {
  return std::string(kLanguageKeyNames[static_cast<size_t>(key)]);
}

// ---- sprites and texts ----

std::set<std::string> sprites;

// Puts the names from all atlases into one set, so a sprite counts as present whichever atlas
// holds it. Must run before the checks, or every sprite they name is reported as missing.
void LoadSprites(const std::string& assets) {
  for (const auto& entry : std::filesystem::directory_iterator(assets + "/Atlases")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    // The last argument turns exceptions off: text that is not JSON comes back as a discarded
    // value. One broken atlas is then a single problem and the others are still read.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("sprites")) {
      Problem("atlas " + entry.path().filename().string() + " does not read");
      continue;
    }
    // A record without a name adds an empty string. That hides nothing, because Sprite() rejects
    // an empty name before it looks in the set.
    for (const auto& s : doc["sprites"]) sprites.insert(s.value("name", ""));
  }
}

// `where` names the record and field in the message. An unset name and an unknown one get
// different messages, since the first is a gap in the table and the second may be a missing
// picture.
void Sprite(const std::string& name, const std::string& where) {
  if (name.empty())
    Problem(where + ": no sprite named");
  else if (!sprites.count(name))
    Problem(where + ": sprite \"" + name + "\" is in no atlas");
}

// A text key that must show something; with `format`, it must take the value as {0}.
void Text(LanguageKey key, const std::string& where, bool format = false) {
  // The null key stops here, as there is no text to look up. Callers whose key is optional must
  // test for it themselves, as CheckUpgrades does for the two-line name.
  if (key == LanguageKey::NULL_) {
    Problem(where + ": no text key");
    return;
  }
  // The text comes from the language main has selected, so only the english texts are checked.
  // With `format` set, an empty text gives two problems, as it also lacks {0}.
  std::string text = Strings::Get(key);
  if (text.empty()) Problem(where + ": " + KeyName(key) + " has no text");
  if (format && text.find("{0}") == std::string::npos)
    Problem(where + ": " + KeyName(key) + " does not show the value as {0}");
}

// For tables that hold the key as a string. The name must match a key exactly; the key found then
// goes through the same checks as any other.
void TextByName(const std::string& name, const std::string& where, bool format = false) {
  auto key = Strings::KeyByExactName(name);
  if (!key)
    Problem(where + ": \"" + name + "\" is no text key");
  else
    Text(*key, where, format);
}

// ---- the tables ----

void CheckCharacters() {
  const auto& data = Characters::characterData();
  // The count is fixed here, so adding a character means changing this number as well.
  if (data.Size() != 15) Problem("characters: " + std::to_string(data.Size()) + " kinds, not 15");
  int i = 0;
  for (const auto& [type, m] : data) {
    std::string where = "character " + Name(type);
    // The counter moves on with every row, so the kinds must come as 0, 1, 2 and so on. With kinds
    // 0, 1, 3, 4 the third row compares 3 with 2 and is reported, and so is the row after it.
    if (static_cast<int>(type) != i++) Problem(where + ": the table must hold kinds 0 to n - 1");
    Text(m.name, where + " name");
    Text(m.symbolName, where + " token name");
    Sprite(m.buttonIconSpriteName, where + " button icon");
    Sprite(m.buttonBgSpriteName, where + " button background");
    Sprite(m.symbolSprite2dName, where + " token");
    Sprite(m.Theme0, where + " Theme0");
    Sprite(m.Theme1, where + " Theme1");
    Sprite(m.Theme2, where + " Theme2");
    if (m.Price < 0) Problem(where + ": negative price");
    // A free character may have any price from 0 up. A negative price on one that is not free is
    // reported by both tests.
    if (m.unlockType != Characters::UnlockType::free && m.Price <= 0)
      Problem(where + ": a character that is not free needs a price");
    if (m.Level < 1) Problem(where + ": level below 1");
  }
  // The set drops repeats, so an order of 15 entries with one kind twice leaves 14 and fails. An
  // order that leaves a kind out fails in the same way.
  std::set<C> ordered(Characters::characterOrder().begin(), Characters::characterOrder().end());
  if (ordered.size() != data.Size()) Problem("characters: the display order repeats a kind");
  const auto* explorer = data.Find(C::explorer);
  // The free-character videos pay 80 keys and then buy this character at its price.
  if (!explorer || explorer->unlockType != Characters::UnlockType::keys || explorer->Price != 80)
    Problem("character explorer: must be bought with keys at 80");
  if (!data.Find(C::slick) || data.Find(C::slick)->unlockType != Characters::UnlockType::free)
    Problem("character slick: the first character must be free");
}

void CheckThemes() {
  for (const auto& [type, list] : CharacterThemes::characterCustomThemes()) {
    std::string where = "outfits of " + Name(type);
    if (!Characters::characterData().Contains(type)) Problem(where + ": no such character");
    // A character record has pictures for outfits 0 to 2 only.
    if (list.size() > 2) Problem(where + ": more outfits than outfit pictures");
    for (size_t i = 0; i < list.size(); ++i) {
      const CharacterTheme& t = list[i];
      // List entry 0 is shown as #1, because outfit 0 is the character's own look and is not in
      // this list. Two listed outfits therefore use up the pictures for 0 to 2.
      std::string w = where + " #" + std::to_string(i + 1);
      Text(t.title, w + " title");
      Text(t.unlockDescription, w + " unlock text");
      Sprite(t.buttonIconSpriteName, w + " button icon");
      Sprite(t.buttonBgSpriteName, w + " button background");
      if (t.price <= 0) Problem(w + ": no price");
      if (t.unlockType == Characters::UnlockType::free) Problem(w + ": an outfit is never free");
    }
  }
}

void CheckChests() {
  // Gathers the prize kinds found in the pools of all chests. The second loop reports kinds that
  // never turned up, so it can only run once the first has been through every chest.
  std::set<PrizeEntryType> drawable;
  // Goes by enum number, so Game has to stay the last kind: one added after it would not be
  // checked.
  for (int t = 0; t <= static_cast<int>(ChestType::Game); ++t) {
    auto type = static_cast<ChestType>(t);
    std::string where = "chest " + Name(type);
    Sprite("chest_" + Name(type), where + " picture");
    const Chest* chest = ChestsData::GetChest(type);
    if (!chest) {
      Problem(where + ": missing");
      // A missing chest adds nothing to `drawable`, so prizes that only it holds are also reported
      // further down as ones no chest can draw.
      continue;
    }
    if (chest->type != type) Problem(where + ": its record names another kind");
    if (chest->entryCount < 1 || chest->entryCount != static_cast<int>(chest->PrizeEntryses.size()))
      Problem(where + ": entryCount does not match its pools");
    bool paid =
        chest->unlockType == Chest::UnlockType::coin || chest->unlockType == Chest::UnlockType::key;
    // The two must agree both ways: a coin chest at price 0 is reported, and so is a chest with a
    // price that is paid with neither coins nor keys.
    if (paid != (chest->price > 0)) Problem(where + ": price does not fit how it is paid");
    for (size_t p = 0; p < chest->PrizeEntryses.size(); ++p) {
      std::string w = where + " pool " + std::to_string(p);
      const auto& entries = chest->PrizeEntryses[p].prizeEntries;
      if (entries.empty()) Problem(w + ": empty");
      for (const PrizeEntry& e : entries) {
        if (e.itemType == PrizeEntryType::None || !ChestsData::GetPrizeEntryTemplate(e.itemType))
          Problem(w + ": prize " + Name(e.itemType) + " has no template");
        if (e.weight <= 0) Problem(w + ": prize " + Name(e.itemType) + " has no weight");
        // The upper end must lie above the lower one: 1 to 2 passes, while 3 to 3 is reported even
        // though it names an amount.
        if (e.min < 1 || e.max <= e.min)
          Problem(w + ": prize " + Name(e.itemType) + " has no amount range");
        // Added even when the entry has a bad weight or amount, so one faulty entry does not also
        // make its kind look undrawable.
        drawable.insert(e.itemType);
      }
    }
    const ChestTemplate* look = ChestsData::GetChestTemplate(type);
    if (!look) {
      Problem(where + ": no chest template");
      continue;
    }
    Text(look->description, where + " template");
    Sprite(look->one.icon, where + " template one");
    Sprite(look->two.icon, where + " template two");
    for (PrizeEntryType f : look->features)
      if (!ChestsData::GetPrizeEntryTemplate(f))
        Problem(where + " template: feature " + Name(f) + " has no prize template");
  }
  // None serves as the end mark, so every real prize kind must have a lower number.
  for (int k = 0; k < static_cast<int>(PrizeEntryType::None); ++k) {
    auto kind = static_cast<PrizeEntryType>(k);
    std::string where = "prize " + Name(kind);
    const PrizeEntryTemplate* t = ChestsData::GetPrizeEntryTemplate(kind);
    if (!t) {
      Problem(where + ": no template");
      continue;
    }
    if (!drawable.count(kind)) Problem(where + ": no chest can draw it");
    Text(t->description, where);
    Sprite(t->icon, where + " icon");
    Sprite(t->bg_small, where + " small card");
    Sprite(t->bg_large, where + " large card");
    // Token kinds are Symbol and everything from Symboleva up to None. A new prize that is not a
    // token must therefore be placed before Symboleva.
    bool token = kind == PrizeEntryType::Symbol || kind >= PrizeEntryType::Symboleva;
    if (token != t->isSymbol) Problem(where + ": isSymbol is wrong for its kind");
    // Goes there and back: the template names a character, and that character's token must be this
    // same prize kind. If two token kinds name one character, at least one of them fails.
    if (token && PlayerInfo::SymbolPrizeKind(t->characterType) != kind)
      Problem(where + ": its character's token is another prize kind");
    if (token && !Characters::characterData().Contains(t->characterType))
      Problem(where + ": no such character");
    if (t->isExp && t->ExpPoint <= 0) Problem(where + ": a bottle without experience");
    if (t->isProp && !Upgrades::upgrades().Contains(t->propType))
      Problem(where + ": its power-up has no upgrade row");
  }
}

void CheckLevels() {
  if (LevelExpManager::levelExpDatas().Empty()) {
    Problem("level brackets: none");
    return;
  }
  for (const auto& [key, b] : LevelExpManager::levelExpDatas()) {
    std::string where = "level bracket " + std::to_string(key);
    if (b.expCoefficient <= 0) Problem(where + ": coefficient must be above 0");
    // maxLevel itself is outside the bracket: 1 to 10 holds levels 1 to 9, and 10 to 10 holds
    // none.
    if (b.minLevel < 1 || b.maxLevel <= b.minLevel) Problem(where + ": no levels");
    if (b.levelAwardAmount != static_cast<int>(b.levelAwards.size()))
      Problem(where + ": levelAwardAmount does not match its rewards");
    if (b.prizeEntries.empty()) Problem(where + ": no prizes");
    // These entries use LevelExpManager's own PrizeEntryType, not the one of the chests. One
    // message stands for a missing kind, weight or amount range.
    for (const auto& p : b.prizeEntries)
      if (p.itemType == LevelExpManager::PrizeEntryType::None || p.weight <= 0 || p.max <= p.min)
        Problem(where + ": a prize without kind, weight or amount");
  }
  // Asks the game's own lookup for each level, which shows gaps that no single bracket reveals.
  // With brackets 1 to 10 and 11 to 20, level 10 is in neither. The loop stops at the first gap,
  // as a wide one would otherwise fill the output.
  for (int level = 1; level <= 999; ++level) {
    const auto* b = LevelExpManager::FindBracket(level);
    if (!b || level < b->minLevel || level >= b->maxLevel) {
      Problem("level " + std::to_string(level) + ": no bracket holds it");
      break;
    }
  }
}

void CheckDaily() {
  const auto& awards = DailyLandingAwards::awards();
  if (awards.size() != 7) Problem("daily awards: " + std::to_string(awards.size()) + ", not 7");
  for (size_t i = 0; i < awards.size(); ++i) {
    const DailyLandingAward& a = awards[i];
    std::string where = "daily award " + std::to_string(i + 1);
    if (a.Amount < 1) Problem(where + ": no amount");
    using T = DailyLandingAward::DailyLandingRewardType;
    if (a.type == T::Chest && !ChestsData::GetChest(a.chestType))
      Problem(where + ": no such chest");
    if (a.type == T::Character) {
      if (!Characters::characterData().Contains(a.characterType))
        Problem(where + ": no such character");
      // Index 0 is the character's own look and has no entry among the outfits, so only other
      // indexes are looked up.
      if (a.characterThemeIndex != 0 &&
          !CharacterThemes::GetThemeForCharacter(a.characterType, a.characterThemeIndex))
        Problem(where + ": no such outfit");
    }
  }
}

// Shared by missions and achievements. With `mission` false it stops before the reward, because an
// achievement's reward is in its AchievementInfo, which CheckMissions tests.
void CheckTask(const Task& t, const std::string& where, bool mission) {
  const auto& templates = TasksData::taskTemplates();
  const TaskTemplate* tt = templates ? templates->Find(t.type) : nullptr;
  if (!tt) {
    Problem(where + ": no template for " + Name(t.type));
    return;
  }
  // The lookup above does not catch this kind, since CheckMissions requires the table to hold a
  // template for none.
  if (t.type == TaskType::none) {
    Problem(where + ": a task of type none");
    return;
  }
  if (t.aim < 1) Problem(where + ": aim below 1");
  if (tt->completeIfLess) Problem(where + ": our missions use no at-most rule");
  // All four texts must contain {0}, the ones for a single item included.
  Text(tt->description, where + " description", true);
  Text(tt->descriptionSingle, where + " description", true);
  Text(tt->ultraShortDescription, where + " short text", true);
  Text(tt->ultraShortDescriptionSingle, where + " short text", true);
  if (!mission) return;
  // The mission panel pays exactly these kinds.
  bool known = t.rewardType == RewardType::coins || t.rewardType == RewardType::keys ||
               t.rewardType == RewardType::headstart2000 ||
               t.rewardType == RewardType::scorebooster;
  if (!known) Problem(where + ": reward " + Name(t.rewardType) + " is not paid by the missions");
  if (t.rewardAmount < 1) Problem(where + ": no reward amount");
}

void CheckMissions() {
  const auto& templates = TasksData::taskTemplates();
  if (!templates) {
    Problem("task templates: none loaded");
    return;
  }
  if (!templates->Contains(TaskType::none))
    Problem("task templates: no template for none (left-over achievement places use it)");
  const auto& story = TasksData::singleuseTasks();
  const auto& repeatable = TasksData::repeatableTasks();
  if (story.size() < 25) Problem("storyline: fewer than 25 sets");
  if (repeatable.size() < 8) Problem("repeatable: fewer than 8 sets");
  for (size_t s = 0; s < story.size(); ++s)
    for (int i = 0; i < 3; ++i)
      CheckTask(story[s][i], "storyline set " + std::to_string(s) + " task " + std::to_string(i),
                true);
  for (size_t s = 0; s < repeatable.size(); ++s)
    for (int i = 0; i < 3; ++i)
      CheckTask(repeatable[s][i],
                "repeatable set " + std::to_string(s) + " task " + std::to_string(i), true);
  // Two parallel arrays: the task and the reward record of one achievement share an index.
  const auto& tasks = Achievements::achievementArray();
  const auto& infos = Achievements::achievementInfo();
  if (!tasks || !infos) {
    Problem("achievements: not loaded");
    return;
  }
  std::set<TaskType> kinds;
  for (int i = 0; i < Achievements::NUMBER_OF_ACHIEVEMENTS; ++i) {
    std::string where = "achievement " + std::to_string(i);
    CheckTask((*tasks)[i], where, false);
    const AchievementInfo& info = (*infos)[i];
    Sprite(info.icon, where + " icon");
    if (info.rewardType != RewardType::coins && info.rewardType != RewardType::keys)
      Problem(where + ": achievements pay coins or keys");
    if (info.rewardAmount < 1) Problem(where + ": no reward amount");
    // insert() reports false in `second` when the kind is already there, so the later of two
    // achievements of one kind is named.
    if (!kinds.insert((*tasks)[i].type).second) Problem(where + ": repeats a kind");
  }
}

void CheckUpgrades() {
  const auto& rows = Upgrades::upgrades();
  // Rows that must have a value, a price and a text for each tier. Other rows may leave these
  // fields unset, which is why each is tested before it is read.
  const PropType tieredRows[] = {PropType::sprint,         PropType::shield,
                                 PropType::coinmagnet,     PropType::doubleMultiplier,
                                 PropType::headstart2000,  PropType::scorebooster,
                                 PropType::plusMultiplier, PropType::ChargeEnergy,
                                 PropType::CoinIntensive,  PropType::GemRevive};
  for (PropType t : tieredRows) {
    std::string where = "upgrade " + Name(t);
    const Upgrade* u = rows.Find(t);
    if (!u) {
      Problem(where + ": missing");
      continue;
    }
    if (!u->durations || !u->pricesRaw || !u->plusDescrip) {
      Problem(where + ": a tiered row needs values, prices and texts per tier");
      continue;
    }
    // Entry 0 belongs to no tier, so the lists are one longer than the number of tiers: 7 prices
    // need 7 values, 7 texts and numberOfTiers 6.
    size_t n = u->pricesRaw->size();
    if (u->durations->size() != n || u->plusDescrip->size() != n ||
        u->numberOfTiers != static_cast<int>(n) - 1)
      Problem(where + ": tiers, values, prices and texts do not line up");
    // Starts at 2 because entry 0 is no tier price. With 300, 100, 200 only 200 against 100 is
    // compared, and the row passes. Lists of fewer than three entries have nothing to compare.
    for (size_t i = 2; i < n; ++i)
      if ((*u->pricesRaw)[i] <= (*u->pricesRaw)[i - 1]) Problem(where + ": prices must rise");
    Text(u->description, where + " description", true);
  }
  for (PropType t : {PropType::doubleMultiplier, PropType::sprint, PropType::shield,
                     PropType::coinmagnet, PropType::gem, PropType::chest}) {
    const Upgrade* u = rows.Find(t);
    // The power-up spawner draws these six.
    if (!u || u->spawnProbability <= 0) Problem("upgrade " + Name(t) + ": no spawn weight");
  }
  // The unit price is entry 0 of the price list. headstart2000 and scorebooster are also among the
  // tiered rows, so their entry 0 is a unit price and the entries after it are tier prices.
  for (PropType t :
       {PropType::helmet, PropType::headstart2000, PropType::scorebooster, PropType::chest,
        PropType::skiptask1, PropType::skiptask2, PropType::skiptask3}) {
    const Upgrade* u = rows.Find(t);
    if (!u || !u->pricesRaw || u->pricesRaw->empty() || (*u->pricesRaw)[0] <= 0)
      Problem("upgrade " + Name(t) + ": sold by the shop but has no unit price");
  }
  for (const auto& [t, u] : rows) {
    std::string where = "upgrade " + Name(t);
    Text(u.name, where + " name");
    Sprite(u.iconName, where + " icon");
    // The two-line name is optional. Without this test Text() would report every row that leaves
    // it out.
    if (u.nameTwoLines != LanguageKey::NULL_) Text(u.nameTwoLines, where + " two-line name");
  }
}

void CheckHelmets() {
  const auto& data = Helmets::helmData();
  const auto& order = Helmets::helmOrder();
  // star must stay the last kind, as helmets numbered after it would not be looked at.
  for (int k = 1; k <= static_cast<int>(Helmets::HelmType::star); ++k) {
    auto type = static_cast<Helmets::HelmType>(k);
    std::string where = "helmet " + Name(type);
    const Helmets::Helm* h = data.Find(type);
    if (!h) {
      Problem(where + ": missing");
      continue;
    }
    if (std::find(order.begin(), order.end(), type) == order.end())
      Problem(where + ": not in the display order");
    Sprite("helm_" + Name(type), where + " picture");
    Text(h->name, where + " name");
    Text(h->description, where + " description");
    bool sold =
        h->unlockType == Helmets::UnlockType::coins || h->unlockType == Helmets::UnlockType::keys;
    // Helmets unlocked with coins or keys need a price above 0, and those unlocked in another way
    // must not have one.
    if (sold != (h->price > 0)) Problem(where + ": price does not fit how it is unlocked");
  }
  if (data.Contains(Helmets::HelmType::notset)) Problem("helmets: notset is no helmet");
  // The loop has looked for each kind in the order, so a list longer than the table repeats a kind
  // or names one the table lacks.
  if (order.size() != data.Size()) Problem("helmets: the display order does not list each once");
}

void CheckSkills() {
  for (int k = 1; k <= static_cast<int>(CharSkillType::lucky); ++k) {
    auto type = static_cast<CharSkillType>(k);
    const CharSkillInfo* info = CharSkillConfig::GetCharSkillInfo(type);
    if (!info) {
      Problem("skill " + Name(type) + ": no display record");
      continue;
    }
    // super_print only switches the magnet on; its text shows no value.
    TextByName(info->skillname, "skill " + Name(type), type != CharSkillType::super_print);
  }
  // Walks the characters rather than the skill lists, so a character without a list is noticed.
  for (const auto& [type, model] : Characters::characterData()) {
    std::string where = "skills of " + Name(type);
    const auto* list = CharSkillConfig::GetCharSkillInfosByChar(type);
    if (!list) {
      Problem(where + ": none");
      continue;
    }
    if (list->size() > 4) Problem(where + ": more than the four skill rows");
    std::set<CharSkillType> seen;
    for (const auto& s : *list) {
      if (!CharSkillConfig::GetCharSkillInfo(s.curCharskillType))
        Problem(where + ": " + Name(s.curCharskillType) + " has no display record");
      if (s.curCharskillType == CharSkillType::None ||
          s.curCharskillType == CharSkillType::distance_bonus)
        Problem(where + ": " + Name(s.curCharskillType) + " does nothing");
      if (!seen.insert(s.curCharskillType).second)
        Problem(where + ": " + Name(s.curCharskillType) + " twice (only the first counts)");
      if (s.locklevel < 1 || s.value <= 0) Problem(where + ": a skill without level or value");
    }
    // Stays 0 when the character has no free_savene skill, and freeReviveCount must then be 0 too.
    // With that skill at value 2, the character record must also say 2.
    int revives = 0;
    for (const auto& s : *list)
      if (s.curCharskillType == CharSkillType::free_savene) revives = s.value;
    if (model.freeReviveCount != revives)
      Problem(where + ": freeReviveCount differs from the free-revive skill");
  }
}

void CheckUpdateRewards() {
  constexpr std::string_view path = "Prefabs/UpdateRewardManager";
  engine::GameObject* go = engine::Resources::LoadTemplate(path);
  // These rewards are fields of a component on a template, not a table of their own. A missing
  // template and a template without the component both end as null and give the same message.
  auto* manager = go ? go->GetComponent<UpdateRewardManager>() : nullptr;
  if (!manager) {
    Problem(std::string(path) + ": no UpdateRewardManager");
    return;
  }
  // With one reward both slots of the popup show it and a claim pays it twice.
  if (manager->updateRewards.size() < 2) Problem("update rewards: fewer than two");
  for (size_t i = 0; i < manager->updateRewards.size(); ++i) {
    const UpdateReward& r = manager->updateRewards[i];
    std::string where = "update reward " + std::to_string(i);
    Sprite(r.icon, where + " icon");
    if (r.number < 1) Problem(where + ": no amount");
    if (r.rewardType == UpdateRewardType::Notset) Problem(where + ": no kind");
  }
}

}  // namespace

int main(int argc, char** argv) {
  RegisterGameTypes();
  std::string assets = argc > 1 ? argv[1] : "assets";
  if (!std::filesystem::is_directory(assets)) {
    std::fprintf(stderr, "check_tables: no assets folder at %s\n", assets.c_str());
    // A code of its own, so a wrong path can be told from bad tables, which give 1.
    return 2;
  }
  engine::Application::SetDataPath(assets);
  // Gives the game code a throwaway folder for persistent data, away from any real saved state. It
  // is removed before the results are printed.
  std::string scratch = (std::filesystem::temp_directory_path() / "lanewild-check-tables").string();
  engine::Application::SetPersistentDataPath(scratch);
  // Quiets the console only: warnings are still picked out of the captured entries at the end and
  // count as problems.
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  engine::World world;
  // Created before the loads, so that what the readers log is captured.
  engine::LogCapture log;

  LoadSprites(assets);
  // The format and language must be set before the checks, because Text() looks up its strings
  // through them.
  Strings::documentFormat(Strings::DocumentFormat::CSV);
  Strings::Language("english");

  // The start-up order.
  TasksData::LoadFiles();
  // Results are kept instead of stopping at the first failure, so each table that did not load is
  // named. TasksData::LoadFiles hands back nothing that is used here; CheckMissions notices when
  // its templates are absent.
  bool upgrades = Upgrades::LoadFile();
  bool characters = Characters::LoadFile();
  bool chests = ChestsData::LoadFile();
  bool themes = CharacterThemes::LoadFile();
  bool daily = DailyLandingAwards::LoadFile();
  bool achievements = Achievements::LoadFile() != nullptr;
  bool helmets = Helmets::Load();
  bool levels = LevelExpManager::LoadFile();
  bool skills = CharSkillConfig::LoadFile();
  bool skillLists = CharSkillConfig::LoadFileCharSkill();
  // Pairs each result with a name that serves only for the message.
  const std::pair<const char*, bool> loads[] = {
      {"Text/Upgrades", upgrades},      {"Characters/data", characters},
      {"Text/Chest/*", chests},         {"Text/CharacterThemes", themes},
      {"Text/dailyLanding", daily},     {"Text/Task/Achievements", achievements},
      {"Text/Helm", helmets},           {"Characters/levelExp", levels},
      {"Characters/CharSkill", skills}, {"Text/CharacterSkilConfig", skillLists}};
  for (const auto& [name, ok] : loads)
    if (!ok) Problem(std::string(name) + ": did not load");

  CheckCharacters();
  CheckThemes();
  CheckChests();
  CheckLevels();
  CheckDaily();
  CheckMissions();
  CheckUpgrades();
  CheckHelmets();
  CheckSkills();
  CheckUpdateRewards();

  // Read after the checks, so warnings and errors logged by the lookups they make are included
  // along with those from loading.
  for (const auto& e : log.Entries())
    if (e.level == engine::LogLevel::Error || e.level == engine::LogLevel::Warning)
      Problem("log: " + e.message);
  // With an error code remove_all does not throw, so a scratch folder that cannot be deleted does
  // not change the outcome.
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);

  for (const auto& p : problems) std::printf("%s\n", p.c_str());
  if (!problems.empty()) {
    std::printf("check_tables: %zu problem(s)\n", problems.size());
    return 1;
  }
  std::printf(
      "check_tables: %zu characters, %zu story and %zu repeatable mission sets, %zu "
      "upgrade rows, %zu helmets, %zu level brackets: all good\n",
      Characters::characterData().Size(), TasksData::singleuseTasks().size(),
      TasksData::repeatableTasks().size(), Upgrades::upgrades().Size(), Helmets::helmData().Size(),
      LevelExpManager::levelExpDatas().Size());
  return 0;
}
