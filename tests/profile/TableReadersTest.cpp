// The readers of the character, outfit, chest, level, daily, mission and achievement tables on
// small texts: what they accept, what stops them and what they fall back to.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "src/profile/Achievements.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/Characters.h"
#include "src/profile/ChestsData.h"
#include "src/profile/DailyLandingAwards.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/TasksData.h"
#include "tests/support/WorldFixture.h"

namespace table_readers_test {
namespace {

using C = Characters::CharacterType;

// A member of a doubly encoded table: the record's JSON as a JSON string.
std::string Quoted(const std::string& json) {
  // Quotes and backslashes inside the text get a backslash, so {"a":1} becomes "{\"a\":1}" with
  // the outer quotes added. Calling it on text that already holds quoted members escapes them a
  // second time, which the nested tables below need. Other characters pass unchanged, so the input
  // must not hold raw line breaks.
  std::string out = "\"";
  for (char c : json) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// NoAssets() and TearDown() work as a pair: the first remembers the data path and moves it to an
// empty folder, the second puts it back. The path belongs to the whole application, so without the
// second step later tests would read from the empty folder.
class TableReadersTest : public testing_support::WorldFixture {
 protected:
  // Points the resources at an empty folder for the rest of the test.
  void NoAssets() {
    // The old path has to be read before the switch. Call this once per test at most, because a
    // second call would remember the empty folder as the path to restore.
    oldDataPath_ = engine::Application::DataPath();
    engine::Application::SetDataPath(empty_.Path());
  }
  void TearDown() override {
    // An empty string here means that NoAssets() did not run and there is nothing to undo. The
    // path goes back before the base fixture tears down its own state.
    if (!oldDataPath_.empty()) engine::Application::SetDataPath(oldDataPath_);
    WorldFixture::TearDown();
  }

 private:
  // Being a member, the folder object lives until the fixture is destroyed, which is after
  // TearDown() has stopped pointing the resources at it.
  testing_support::TempDir empty_;
  std::string oldDataPath_;
};

// The text lists slick, spike, frank, while their order fields are 2, 0 and 1. Sorted by that
// field they come out as spike, frank, slick, so a reader that kept the file order would fail
// here.
TEST_F(TableReadersTest, TheCharacterOrderComesFromTheRecordsNotTheFile) {
  std::string text =
      "{\"slick\": " + Quoted(R"({"order":2,"Price":0,"unlockType":"free"})") + ", \"spike\": " +
      Quoted(R"({"order":0,"Price":30,"unlockType":"symbols","name":"CHARACTERS_TAG"})") +
      ", \"frank\": " + Quoted(R"({"order":1,"taskTargetKey":"SpendCoin"})") + "}";
  ASSERT_TRUE(Characters::ReadText(text, "test"));
  EXPECT_EQ(Characters::characterOrder(), (std::vector<C>{C::spike, C::frank, C::slick}));
  const auto* spike = Characters::characterData().Find(C::spike);
  ASSERT_NE(spike, nullptr);
  EXPECT_EQ(spike->Price, 30);
  EXPECT_EQ(spike->unlockType, Characters::UnlockType::symbols);
  EXPECT_EQ(spike->name, LanguageKey::CHARACTERS_TAG);
  // The record of frank has just an order and a task target, which shows that fields such as Price
  // and unlockType may be left out without stopping the read.
  EXPECT_EQ(Characters::characterData().Find(C::frank)->taskTargetKey, TaskTarget::SpendCoin);
}

TEST_F(TableReadersTest, ACharacterTableStopsAtItsFirstBadEntry) {
  struct Case {
    const char* name;
    std::string text;
    // How many records remain in the table after the refused read. Entries before the bad one may
    // stay, so a failed read does not mean an empty table.
    size_t keptRecords;
  };
  // In the first case slick is read before the unknown bob, so one record is kept. The order case
  // also keeps its record, since order 1 is refused after the record was stored: with one record
  // the only valid place is 0. A kind given twice leaves none, not even its first copy.
  const Case cases[] = {
      {"unknown kind",
       "{\"slick\": " + Quoted(R"({"order":0})") + ", \"bob\": " + Quoted("{}") + "}", 1},
      {"unknown unlock name", "{\"slick\": " + Quoted(R"({"unlockType":"gems"})") + "}", 0},
      {"unknown text key", "{\"slick\": " + Quoted(R"({"name":"NO_SUCH_KEY"})") + "}", 0},
      {"a number given as text", "{\"slick\": " + Quoted(R"({"Price":"5"})") + "}", 0},
      {"a kind given twice",
       "{\"slick\": " + Quoted(R"({"order":0})") + ", \"slick\": " + Quoted(R"({"order":0})") + "}",
       0},
      {"an order past the table", "{\"slick\": " + Quoted(R"({"order":1})") + "}", 1},
      {"a record that is not an object", "{\"slick\": " + Quoted("[1]") + "}", 0},
      {"a value that is not text", R"({"slick": {"order":0}})", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing the log for each case makes the count of one error below belong to that case alone.
    log->Clear();
    EXPECT_FALSE(Characters::ReadText(c.text, "test"));
    EXPECT_EQ(log->Errors(), 1);
    // The cases run on the same static table. The second case expects 0 right after the first left
    // 1, so a read has to drop what an earlier read stored.
    EXPECT_EQ(Characters::characterData().Size(), c.keptRecords);
  }
  EXPECT_FALSE(Characters::ReadText("{}", "test")) << "an empty object";
  EXPECT_FALSE(Characters::ReadText("[]", "test"));
}

TEST_F(TableReadersTest, OutfitsAreNumberedFromOneAndUnknownNamesFallBack) {
  // An outfit is encoded twice: the record is a string in a list, and that list is itself the
  // string value of the character. The records therefore pass through Quoted() two times before
  // they reach the outer object.
  std::string outfits =
      "[" + Quoted(R"({"price":40,"unlockType":"symbols","title":"NIJIA_DARK_THEME_TITLE"})") +
      "," + Quoted(R"({"price":900,"unlockType":"rubies","title":"NOT_A_KEY"})") + "]";
  // The value for frank decodes to an object instead of a list. This does not fail the read, and
  // the checks at the end tell it apart from slick, who is not in the text.
  std::string text = "{\"nijia\": " + Quoted(outfits) + ", \"frank\": " + Quoted("{\"a\":1}") + "}";
  ASSERT_TRUE(CharacterThemes::ReadText(text, "test"));
  EXPECT_EQ(CharacterThemes::GetThemeForCharacter(C::nijia, 0), nullptr) << "the default look";
  const CharacterTheme* first = CharacterThemes::GetThemeForCharacter(C::nijia, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->price, 40);
  EXPECT_EQ(first->title, LanguageKey::NIJIA_DARK_THEME_TITLE);
  const CharacterTheme* second = CharacterThemes::GetThemeForCharacter(C::nijia, 2);
  ASSERT_NE(second, nullptr);
  // An unknown name is replaced here and the read goes on, unlike in the character table, where an
  // unknown unlock kind or text key stops the load. The price of 900 plays no part in the choice
  // of coins.
  EXPECT_EQ(second->unlockType, Characters::UnlockType::coins) << "unknown unlock kind";
  EXPECT_EQ(second->title, LanguageKey::TAG_SMOOTH_THEME_TITLE) << "unknown title";
  EXPECT_EQ(CharacterThemes::GetThemeForCharacter(C::nijia, 3), nullptr);
  // Two results must be kept apart: frank has an entry with an empty list, while slick has no
  // entry and gives null. Callers have to check for null before they ask for the size.
  ASSERT_NE(CharacterThemes::TryGetCustomThemesForChar(C::frank), nullptr);
  EXPECT_TRUE(CharacterThemes::TryGetCustomThemesForChar(C::frank)->empty())
      << "a value that is not a list gives no outfits";
  EXPECT_EQ(CharacterThemes::TryGetCustomThemesForChar(C::slick), nullptr);
}

TEST_F(TableReadersTest, ChestTablesTakeExactNamesInTheirKeyOrder) {
  // The prize entries are plain nested JSON inside the chest's string, so one call of Quoted() is
  // enough. Enum fields are given as numbers: unlockType 1 is read as key.
  std::string chest =
      R"({"type":2,"unlockType":1,"price":35,"entryCount":1,"PrizeEntryses":[{"prizeEntries":[{"itemType":0,"weight":1,"min":5,"max":9,"discription":"coins"}]}]})";
  // Names that match no chest type, here gold in lower case and Bronze, are passed over without
  // failing the read. The price shows which record was used: 35 from Gold, not 1 from gold.
  std::string text = "{\"gold\": " + Quoted(R"({"price":1})") + ", \"Gold\": " + Quoted(chest) +
                     ", \"Bronze\": " + Quoted("{}") + "}";
  ASSERT_TRUE(ChestsData::ReadChests(text, "test"));
  EXPECT_EQ(ChestsData::chests().Size(), 1u);
  const Chest* gold = ChestsData::GetChest(ChestType::Gold);
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->unlockType, Chest::UnlockType::key);
  EXPECT_EQ(gold->price, 35);
  ASSERT_EQ(gold->PrizeEntryses.size(), 1u);
  EXPECT_EQ(gold->PrizeEntryses[0].prizeEntries[0].max, 9);
  EXPECT_EQ(ChestsData::GetChest(ChestType::Normal), nullptr);

  std::string look =
      R"({"description":"BOX_NAME_GOLD","one":{"icon":"jinbi","min":1,"max":5},"features":[0,1]})";
  ASSERT_TRUE(ChestsData::ReadChestTemplates("{\"Gold\": " + Quoted(look) + "}", "test"));
  EXPECT_EQ(ChestsData::GetChestTemplate(ChestType::Gold)->one.icon, "jinbi");
  EXPECT_EQ(ChestsData::GetChestTemplate(ChestType::Gold)->features.size(), 2u);

  // The record does not name its own kind. The check on kind below shows that it is filled in from
  // the table key SymbolJack, while characterType 8 is read as Jack.
  std::string prize = R"({"icon":"Jack_token","isSymbol":true,"characterType":8})";
  ASSERT_TRUE(
      ChestsData::ReadPrizeEntryTemplates("{\"SymbolJack\": " + Quoted(prize) + "}", "test"));
  const PrizeEntryTemplate* jack = ChestsData::GetPrizeEntryTemplate(PrizeEntryType::SymbolJack);
  ASSERT_NE(jack, nullptr);
  EXPECT_EQ(jack->kind, PrizeEntryType::SymbolJack);
  EXPECT_EQ(jack->characterType, C::Jack);

  // Skipping covers unknown names only. Under a known name, a price given as text or a record that
  // is a bare number makes the whole read fail.
  EXPECT_FALSE(ChestsData::ReadChests("{\"Gold\": " + Quoted(R"({"price":"35"})") + "}", "test"))
      << "a field of the wrong kind stops the load";
  EXPECT_FALSE(ChestsData::ReadChests("{\"Gold\": 5}", "test"));
}

TEST_F(TableReadersTest, MissingChestTablesGiveEmptyDefaults) {
  NoAssets();
  // The result is false although the tables are usable afterwards, so a caller must not take false
  // to mean that there are no chests. One call tries all three files and logs a line for each that
  // is missing.
  EXPECT_FALSE(ChestsData::LoadFile());
  EXPECT_TRUE(log->Contains("The chest file is not exist at /chest."));
  EXPECT_TRUE(log->Contains("The chestTemplate file is not exist at /chestTemplate."));
  EXPECT_TRUE(log->Contains("The chest file is not exist at /prizeEntryTemplate."));
  EXPECT_EQ(ChestsData::chests().Size(), 6u);
  const Chest* game = ChestsData::GetChest(ChestType::Game);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->entryCount, 3);
  // With an entryCount of 3 the valid indexes are 0 to 2, so this looks at the last group of the
  // default Game chest.
  EXPECT_EQ(game->PrizeEntryses[2].prizeEntries.size(), 10u);
  EXPECT_EQ(ChestsData::chestTemplates().Size(), 6u);
  EXPECT_EQ(ChestsData::prizeEntryTemplates().Size(), 22u);
  EXPECT_EQ(ChestsData::GetPrizeEntryTemplate(PrizeEntryType::None), nullptr);
}

TEST_F(TableReadersTest, LevelBracketsReadInFileOrderAndDefaultWhenMissing) {
  // Key 1 comes before key 0 on purpose: the iteration below must give 1, 0, the order of the text
  // and not that of the numbers.
  std::string text =
      "{\"1\": " + Quoted(R"({"minLevel":10,"maxLevel":50,"expCoefficient":40})") + ", \"0\": " +
      Quoted(
          R"({"minLevel":1,"maxLevel":10,"expCoefficient":20,"levelAwardAmount":1,"levelAwards":[{"levelAwardType":2,"awardNum":3}]})") +
      "}";
  ASSERT_TRUE(LevelExpManager::ReadText(text, "test"));
  std::vector<int> keys;
  for (const auto& [key, data] : LevelExpManager::levelExpDatas()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<int>{1, 0}));
  // Level 4 lies in the bracket from 1 to 10, whose award of type 2 is read as Gem with the number
  // 3.
  auto rewards = LevelExpManager::GetTaskLevelRewards(4);
  EXPECT_EQ(rewards[LevelExpManager::LevelAwardType::Gem], 3);

  // In turn: a key that is no number, a value that is not a string, a key given twice, a string
  // that is not complete JSON, a list instead of an object, and an object without brackets.
  for (const char* bad : {"{\"x\": \"{}\"}", "{\"1\": 5}", "{\"1\": \"{}\", \"1\": \"{}\"}",
                          "{\"1\": \"[\"}", "[]", "{}"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(LevelExpManager::ReadText(bad, "test"));
  }

  NoAssets();
  // As with the chests, a missing file gives false but leaves a default table of two brackets,
  // which the two coefficients below are read from.
  EXPECT_FALSE(LevelExpManager::LoadFile());
  ASSERT_EQ(LevelExpManager::levelExpDatas().Size(), 2u);
  EXPECT_EQ(LevelExpManager::GetExpCoefficient(5), 29);
  EXPECT_EQ(LevelExpManager::GetExpCoefficient(15), 39);
}

TEST_F(TableReadersTest, DailyAwardsKeepTheirDefaultsForWhatTheyLeaveOut) {
  std::string text =
      "[" + Quoted(R"({"type":"Keys","Amount":3})") + "," + Quoted(R"({"type":"Gems"})") + "," +
      Quoted(R"({"type":"Character","characterType":"Pia","characterThemeIndex":1})") + "]";
  ASSERT_TRUE(DailyLandingAwards::ReadText(text, "test"));
  // Awards are numbered from 1, so three awards have the ids 1 to 3, and both neighbours, 0 and 4,
  // give null.
  EXPECT_EQ(DailyLandingAwards::GetDailyLandingAwardByID(0), nullptr);
  EXPECT_EQ(DailyLandingAwards::GetDailyLandingAwardByID(4), nullptr);
  const DailyLandingAward* first = DailyLandingAwards::GetDailyLandingAwardByID(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->type, DailyLandingAward::DailyLandingRewardType::Keys);
  EXPECT_EQ(first->Amount, 3);
  const DailyLandingAward* second = DailyLandingAwards::GetDailyLandingAwardByID(2);
  // Gems is not a known award type. The award stays in the list as Coins with the default amount
  // of 1, and the log gets a line, so the ids of later awards do not shift.
  EXPECT_EQ(second->type, DailyLandingAward::DailyLandingRewardType::Coins);
  EXPECT_EQ(second->Amount, 1);
  EXPECT_EQ(second->characterType, C::none);
  EXPECT_TRUE(log->Contains("Parse Error."));
  EXPECT_EQ(DailyLandingAwards::GetDailyLandingAwardByID(3)->characterType, C::Pia);
  EXPECT_FALSE(DailyLandingAwards::ReadText("[]", "test")) << "no award";
  EXPECT_FALSE(DailyLandingAwards::ReadText("[5]", "test"));
}

TEST_F(TableReadersTest, TaskSetsTakeTheirFirstThreeTasks) {
  auto task = [](const char* type, int goal) {
    // Keep the key RewardAmout spelled as it is: the amount of 2 checked below is read from it.
    return Quoted("{\"type\":\"" + std::string(type) + "\",\"goal\":" + std::to_string(goal) +
                  ",\"RewardType\":\"keys\",\"RewardAmout\":2}");
  };
  // Quoted tasks are joined to a list that is quoted again when it becomes a set. The fourth task,
  // Meters, is dropped without an error, and index 2 holds Score.
  std::string four = "[" + task("Jump", 1) + "," + task("Roll", 2) + "," + task("Score", 3) + "," +
                     task("Meters", 4) + "]";
  std::vector<TasksData::TaskSet> sets;
  ASSERT_TRUE(TasksData::ReadTaskSets("[" + Quoted(four) + "]", sets, "test"));
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0][2].type, TaskType::Score);
  EXPECT_EQ(sets[0][0].rewardType, RewardType::keys);
  EXPECT_EQ(sets[0][0].rewardAmount, 2);

  // Three is also the minimum: a set with two tasks fails the read and is not filled up.
  std::string two = "[" + task("Jump", 1) + "," + task("Roll", 2) + "]";
  EXPECT_FALSE(TasksData::ReadTaskSets("[" + Quoted(two) + "]", sets, "test"));
  std::string lower = "[" + task("jump", 1) + "," + task("Roll", 2) + "," + task("Score", 3) + "]";
  EXPECT_FALSE(TasksData::ReadTaskSets("[" + Quoted(lower) + "]", sets, "test"))
      << "names match exactly";
  Task bare = Task::Parse("{}");
  EXPECT_EQ(bare.type, TaskType::none);
  EXPECT_EQ(bare.rewardType, RewardType::notset) << "no reward unless the task names one";
}

TEST_F(TableReadersTest, DistanceMissionsBorrowTheCoinTemplateOnlyWithoutTheirOwn) {
  // Both templates are already quoted here, so they can be placed directly after a key in the
  // texts below.
  std::string earn =
      Quoted(R"({"taskTarget":"EarnCoin","description":"TASK_EARNCOIN_DESCRIPTION"})");
  std::string meters = Quoted(R"({"taskTarget":"Meters"})");
  ASSERT_TRUE(TasksData::ReadTemplates("{\"EarnCoin\": " + earn + "}", "test"));
  // No Meters template was given, yet the lookup finds one, and its target is EarnCoin because it
  // was copied from that entry. The second read supplies a Meters template, which then wins.
  EXPECT_EQ(TasksData::taskTemplates()->Find(TaskType::Meters)->taskTarget, TaskTarget::EarnCoin);
  ASSERT_TRUE(
      TasksData::ReadTemplates("{\"EarnCoin\": " + earn + ", \"Meters\": " + meters + "}", "test"));
  EXPECT_EQ(TasksData::taskTemplates()->Find(TaskType::Meters)->taskTarget, TaskTarget::Meters);
  // A repeated key and an unknown target name, here Coins, both make the read fail.
  EXPECT_FALSE(
      TasksData::ReadTemplates("{\"EarnCoin\": " + earn + ", \"EarnCoin\": " + earn + "}", "test"));
  EXPECT_FALSE(TasksData::ReadTemplates(
      "{\"EarnCoin\": " + Quoted(R"({"taskTarget":"Coins"})") + "}", "test"));
}

TEST_F(TableReadersTest, AchievementsFillTwentyPlacesFromTheirTwoHalves) {
  // One entry is a string of parts divided by "-": first the task, then the icon and reward. A
  // third part is ignored. The divider explains why the icon name is written with an underscore.
  auto entry = [](int goal) {
    return Quoted("{\"type\":\"Jump\",\"goal\":" + std::to_string(goal) +
                  "}-{\"icon\":\"ach_jump\",\"rewardType\":2,\"rewardAmount\":5}-ignored");
  };
  std::string many = "[";
  for (int i = 0; i < 25; ++i) many += (i ? "," : "") + entry(i + 1);
  many += "]";
  // Success is told by the returned pointer, which is null on failure. The second half of the
  // entries is reached separately through achievementInfo(), under the same index.
  const auto* tasks = Achievements::ReadText(many, "test");
  ASSERT_NE(tasks, nullptr);
  ASSERT_EQ(tasks->size(), 20u);
  // Goals run from 1 to 25, so index 19 holds goal 20, the last one kept.
  EXPECT_EQ((*tasks)[19].aim, 20) << "entries past twenty are left out";
  EXPECT_EQ((*Achievements::achievementInfo())[0].rewardType, RewardType::keys);

  std::string few = "[";
  for (int i = 0; i < 12; ++i) few += (i ? "," : "") + entry(i + 1);
  few += "]";
  // The second read replaces the first completely: place 12 held goal 13 before, and is empty now
  // because just the places 0 to 11 are filled.
  tasks = Achievements::ReadText(few, "test");
  ASSERT_NE(tasks, nullptr);
  EXPECT_EQ((*tasks)[11].type, TaskType::Jump);
  EXPECT_EQ((*tasks)[12].type, TaskType::none) << "left-over places are empty";
  EXPECT_EQ((*Achievements::achievementInfo())[12].icon, "");

  EXPECT_EQ(Achievements::ReadText("[" + Quoted("{\"type\":\"Jump\"}") + "]", "test"), nullptr)
      << "no \"-\"";
  EXPECT_EQ(Achievements::ReadText("[]", "test"), nullptr);
  EXPECT_TRUE(log->Contains("Error, the file is empty."));
}

}  // namespace
}  // namespace table_readers_test
