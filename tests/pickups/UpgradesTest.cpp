// The upgrade table: the record reader, prices by tier and the per-tier values the profile reads.

#include "src/profile/Upgrades.h"

#include <gtest/gtest.h>

#include "src/profile/Strings.h"
#include "src/profile/TableJson.h"
#include "src/profile/TasksData.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using namespace profile_test;

// Wraps a record as a JSON string, because each row of the table is a string that itself holds
// JSON: {"a":1} becomes "{\"a\":1}". Only quotes and backslashes are escaped, so the record must
// not contain line breaks or other control characters.
std::string Quoted(const std::string& json) {
  std::string out = "\"";
  for (char c : json) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// The tests feed record or table text to the reader and check the values either on the record
// itself or through the profile, which picks them by tier.
class UpgradesTest : public ProfileFixture {
 protected:
  // Ten storyline sets of plain tasks, so the price rule has a storyline to count.
  void TenStorySets() {
    std::vector<TasksData::TaskSet> sets(10);
    for (auto& s : sets)
      s = {Task(TaskType::Jump, 5), Task(TaskType::Jump, 5), Task(TaskType::Jump, 5)};
    // Replaces the task sets for the whole program, because the price rule takes its upper limit
    // from their number.
    TasksData::singleuseTasks() = sets;
    TasksData::taskTemplates().emplace();
  }
};

TEST_F(UpgradesTest, ARecordReadsEveryKeyInItsForm) {
  // Lists are dash-separated text, speed is a number in quotes, and tiers, weights and the
  // multiplier are plain numbers. An unknown key such as colour is skipped, and a key left out
  // keeps its default, as nameTwoLines does.
  Upgrade u =
      Upgrade::Parse(R"({"name":"UPGRADES_SHIELD","numberOfTiers":2,"durations":"10-12.5-15",
    "speed":"300.5","pricesRaw":"0-500-1000","levelPriceMultiplyer":100,"iconName":"prop_shield",
    "plusDescrip":"10 s-12 s-15 s","spawnProbability":25,"minimumMeters":500,"colour":"ignored"})");
  EXPECT_EQ(u.name, LanguageKey::UPGRADES_SHIELD);
  EXPECT_EQ(u.nameTwoLines, LanguageKey::NULL_);
  ASSERT_TRUE(u.durations);
  EXPECT_EQ(*u.durations, (std::vector<float>{10, 12.5f, 15}));
  EXPECT_FLOAT_EQ(u.speed, 300.5f);
  EXPECT_EQ(*u.pricesRaw, (std::vector<int>{0, 500, 1000}));
  EXPECT_EQ(*u.plusDescrip, (std::vector<std::string>{"10 s", "12 s", "15 s"}));
  EXPECT_EQ(u.spawnProbability, 25);
  EXPECT_EQ(u.iconName, "prop_shield");

  Upgrade empty = Upgrade::Parse(R"({"durations":"","pricesRaw":""})");
  EXPECT_FALSE(empty.durations) << "an empty list text is no list";
  EXPECT_FALSE(empty.pricesRaw);
  Upgrade notObject = Upgrade::Parse("[1, 2]");
  EXPECT_EQ(notObject.getPrice(0), -1) << "every default: no prices";
  // A bad list element or a quoted number where a plain one belongs throws, while text that is not
  // an object only gives the defaults.
  EXPECT_THROW(Upgrade::Parse(R"({"durations":"10-x"})"), table_json::TableError);
  EXPECT_THROW(Upgrade::Parse(R"({"numberOfTiers":"2"})"), table_json::TableError);
}

TEST_F(UpgradesTest, TierPricesAddTheStorylineSetsReached) {
  TenStorySets();
  Upgrade u = Upgrade::Parse(R"({"pricesRaw":"0-500-1000","levelPriceMultiplyer":100})");
  struct Case {
    int set;
    int tier1, tier2;
  };
  // A new profile starts on set 2; the set counts up to the ten storyline sets.
  for (Case c : {Case{4, 900, 1400}, Case{-1, 500, 1000}, Case{25, 1500, 2000}}) {
    Profile().InitCurrentTaskSet(c.set, 3, false, 0);
    EXPECT_EQ(u.getPrice(1), c.tier1) << "set " << c.set;
    EXPECT_EQ(u.getPrice(2), c.tier2) << "set " << c.set;
    EXPECT_EQ(u.getPrice(3), -1) << "no such tier";
    EXPECT_EQ(u.getPrice(-1), -1);
  }
}

TEST_F(UpgradesTest, DurationsFollowTheTierUntilTheListEnds) {
  std::string text =
      "{\"coinmagnet\": " + Quoted(R"({"durations":"10-12-14","pricesRaw":"0-1-2"})") +
      ", \"shield\": " + Quoted(R"({"durations":""})") + "}";
  ASSERT_TRUE(Upgrades::ReadText(text, "test"));
  PlayerInfo& p = Profile();
  EXPECT_FLOAT_EQ(p.GetPowerupDuration(PropType::coinmagnet), 10);
  // Two increases take the profile from the first value to the third, 10 to 14.
  p.IncreasePowerupTier(PropType::coinmagnet);
  p.IncreasePowerupTier(PropType::coinmagnet);
  EXPECT_FLOAT_EQ(p.GetPowerupDuration(PropType::coinmagnet), 14);
  EXPECT_FLOAT_EQ(p.GetPowerupDuration(PropType::shield), 0) << "no per-tier values";
  EXPECT_FLOAT_EQ(p.GetPowerupDuration(PropType::sprint), 0) << "no row";
}

TEST_F(UpgradesTest, TheTableStopsAtABadMemberKeepingWhatCameBefore) {
  // The bad members are, in order, an unknown kind, a row that is an object and not a string, a
  // repeated kind, and a row whose own text fails to parse. Each follows a good shield row.
  const char* cases[] = {
      R"({"shield": "{}", "rocket": "{}"})",
      R"({"shield": "{}", "sprint": {}})",
      R"({"shield": "{}", "shield": "{}"})",
      R"({"shield": "{}", "sprint": "{\"pricesRaw\":\"1-two\"}"})",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    log->Clear();
    EXPECT_FALSE(Upgrades::ReadText(text, "test"));
    // Reading ends at the first bad member, so one error is logged per text.
    EXPECT_EQ(log->Errors(), 1);
  }
  // The good row read before the bad one stays in the table although the read reported failure.
  EXPECT_TRUE(Upgrades::upgrades().Contains(PropType::shield));
}

TEST_F(UpgradesTest, AWeightThatWouldOverflowTheSpawnDrawIsRefusedNamingTheRow) {
  struct Case {
    const char* shield;
    const char* coinmagnet;
    int shieldAfter, coinmagnetAfter;
    const char* named;
  };
  // The running total of weights must fit an int, whose maximum is 2147483647. 2147483000 + 647
  // just reaches it and is accepted; adding 1000 passes it, so the later row's weight becomes 0. A
  // negative weight is refused on its own.
  const Case cases[] = {
      {"-2147483648", "10", 0, 10, "Text/Upgrades shield: spawnProbability -2147483648"},
      {"2147483000", "1000", 2147483000, 0, "Text/Upgrades coinmagnet: spawnProbability 1000"},
      {"2147483000", "647", 2147483000, 647, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shield);
    std::string text =
        "{\"shield\": " +
        Quoted(std::string("{\"spawnProbability\":") + c.shield + ",\"pricesRaw\":\"5\"}") +
        ", \"coinmagnet\": " + Quoted(std::string("{\"spawnProbability\":") + c.coinmagnet + "}") +
        "}";
    log->Clear();
    // A refused weight is logged but does not stop the table, unlike a member that cannot be read.
    ASSERT_TRUE(Upgrades::ReadText(text, "Text/Upgrades"));
    EXPECT_EQ(Upgrades::upgrades()[PropType::shield].spawnProbability, c.shieldAfter);
    EXPECT_EQ(Upgrades::upgrades()[PropType::coinmagnet].spawnProbability, c.coinmagnetAfter);
    EXPECT_EQ(Upgrades::upgrades()[PropType::shield].getPrice(0), 5) << "the rest of the row stays";
    EXPECT_EQ(log->Errors(), c.named ? 1 : 0);
    if (c.named) EXPECT_TRUE(log->Contains(c.named));
  }
}

TEST_F(UpgradesTest, TheNameFallsBackWhenTheTwoLineTextIsEmpty) {
  Strings::documentFormat(Strings::DocumentFormat::CSV);
  Strings::Language("english");
  // A fresh record has NULL_ as its two-line key, so GetName has to return the plain name until
  // the other key is set.
  Upgrade u;
  u.name = LanguageKey::UPGRADES_MEGAHEADSTART;
  EXPECT_EQ(u.GetName(), LanguageKey::UPGRADES_MEGAHEADSTART);
  u.nameTwoLines = LanguageKey::UPGRADES_MEGAHEADSTART_TWO_LINES;
  EXPECT_EQ(u.GetName(), LanguageKey::UPGRADES_MEGAHEADSTART_TWO_LINES);
}

TEST_F(UpgradesTest, OurTableLoadsAndAFirstTierIsAFewRunsAway) {
  ASSERT_TRUE(Upgrades::LoadFile());
  for (PropType t : {PropType::coinmagnet, PropType::shield, PropType::doubleMultiplier,
                     PropType::CoinIntensive}) {
    const Upgrade* u = Upgrades::upgrades().Find(t);
    // Find gives null for a kind without a row, and the price checks below need a real one.
    ASSERT_NE(u, nullptr) << engine::EnumName(t);
    // A run brings 1,000 to 2,000 coins: the first tier a few runs away, the last many.
    EXPECT_LE(u->getPrice(1), 6000) << engine::EnumName(t);
    EXPECT_GE(u->getPrice(1), 1500) << engine::EnumName(t);
    // Tiers count from 0, so the last one is numberOfTiers - 1; asking for numberOfTiers itself
    // could give -1 for no such tier.
    EXPECT_GE(u->getPrice(u->numberOfTiers - 1), 20000) << engine::EnumName(t);
  }
}

}  // namespace
