/*
 * Checks the profile's small data holders: the stat table, values that notify listeners, and the
 * celebration reward record. The table and the record are written to text, parsed and written
 * again, and the texts must match because saved profiles depend on it. Broken texts are fed in as
 * well, to pin which mistakes are skipped and which refuse the whole input. Listeners note what
 * they hear in local lists, so a test can check that unchanged values stay silent.
 */
#include "src/profile/Statistics.h"

#include <gtest/gtest.h>

#include "src/profile/CelebrationReward.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Variable.h"
#include "tests/support/WorldFixture.h"

namespace {

class StatisticsTest : public testing_support::WorldFixture {};

TEST_F(StatisticsTest, TheSaveTextListsNonZeroStatsInOrderAndReadsBack) {
  Statistics s;
  EXPECT_EQ(s.ToString(), "");
  // Set out of order on purpose: the text follows the order of the stats, not of the assignments.
  // A negative value counts as non-zero and is written too.
  s[Stat::KeysCollected] = 12;
  s[Stat::TaskCompleted] = 3;
  s[Stat::WordyWeekendChallengesCompleted] = -4;
  EXPECT_EQ(s.ToString(), "TaskCompleted=3;KeysCollected=12;WordyWeekendChallengesCompleted=-4");
  auto back = Statistics::Parse(s.ToString());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ToString(), s.ToString());
  EXPECT_FALSE(back->dirty()) << "a parsed table starts clean";
}

TEST_F(StatisticsTest, ReadingToleratesCaseAndUnknownNamesButNotBrokenPieces) {
  struct Case {
    const char* text;
    // Whether the whole text is accepted. One broken piece refuses everything, even when the
    // pieces before it were good, as in "TaskCompleted=3;".
    bool ok;
    int taskCompleted;
  } cases[] = {
      {"taskcompleted=3", true, 3},
      {"TaskCompleted= 7 ", true, 7},
      {"13=5", true, 5},  // a stat by number
      {"Bogus=1;TaskCompleted=2", true, 2},
      {"TaskCompleted=3;", false, 0},  // the empty last piece has no "="
      {"TaskCompleted", false, 0},
      {"TaskCompleted=x", false, 0},
      {"TaskCompleted=99999999999", false, 0},
      {"32=1", false, 0},
      {"=1", true, 0},  // an empty name is unknown, skipped
  };
  for (const auto& c : cases) {
    auto s = Statistics::Parse(c.text);
    EXPECT_EQ(s.has_value(), c.ok) << c.text;
    // A refused text yields no table, so there is no value to compare.
    if (s) {
      EXPECT_EQ((*s)[Stat::TaskCompleted], c.taskCompleted) << c.text;
    }
  }
  // The loop above already logged an unknown "Bogus", so the log is emptied to make sure the
  // message comes from the next call.
  log->Clear();
  Statistics::Parse("Bogus=1");
  EXPECT_TRUE(log->Contains("Unknown int stat \"Bogus\"encountered while reading statistics: "));
}

TEST_F(StatisticsTest, OnlyAChangedValueMarksDirtyAndCallsItsHandler) {
  Statistics s;
  std::vector<std::pair<Stat, int>> calls;
  s.AddStatChangedHandler(Stat::ChestesOpened, [&](Stat st, int v) { calls.emplace_back(st, v); });
  EXPECT_TRUE(s.AnyListenerForStat(Stat::ChestesOpened));
  EXPECT_FALSE(s.AnyListenerForStat(Stat::Diamond));
  // Writing 0 over the initial 0 is no change, so the table must stay clean and the handler
  // silent.
  s[Stat::ChestesOpened] = 0;
  EXPECT_FALSE(s.dirty());
  s[Stat::ChestesOpened] += 1;
  EXPECT_TRUE(s.dirty());
  s.Set("chestesopened", 5);
  EXPECT_EQ(s.Get("CHESTESOPENED"), 5);
  EXPECT_THROW(s.Get("nothing"), std::invalid_argument);
  EXPECT_EQ(calls, (std::vector<std::pair<Stat, int>>{{Stat::ChestesOpened, 1},
                                                      {Stat::ChestesOpened, 5}}));
  // Removed before Clear so that the two recorded calls stay the complete list.
  s.RemoveStatChangedHandler(Stat::ChestesOpened);
  s.Clear();
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(s.ToString(), "");
  Statistics other;
  other[Stat::Goldbar] = 2;
  // Copy replaces the content with that of the other table, leaving Goldbar as the one stat in the
  // text.
  s.Copy(other);
  EXPECT_EQ(s.ToString(), "Goldbar=2");
}

TEST_F(StatisticsTest, ObservedValuesRaiseOnlyOnChange) {
  Variable<bool> v(false);
  std::vector<bool> seen;
  // Records true only if the new value is already stored when the listener runs; a listener called
  // too early would record false.
  v.OnChange.Add([&](const bool& now) { seen.push_back(now && v.Value()); });
  int second = 0;
  auto secondId = v.OnChange.Add([&](const bool&) { ++second; });
  v.Value(false);
  v.Value(true);
  v.Value(true);
  EXPECT_EQ(seen, std::vector<bool>{true}) << "stored before the listener runs";
  EXPECT_EQ(second, 1) << "a second listener hears the change too";
  v.OnChange.Remove(secondId);
  v.Value(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, false}));
  EXPECT_EQ(second, 1);

  // This flag is true while at least one holder is registered. Listeners hear the first holder
  // arrive and the last one leave, not the changes between.
  VariableBool held;
  std::vector<bool> events;
  held.OnChange.Add([&](bool b) { events.push_back(b); });
  int alsoHeard = 0;
  held.OnChange.Add([&](bool) { ++alsoHeard; });
  // The addresses serve as the holders' identities; the numbers stored in them play no part.
  int a = 0, b = 0;
  held.Clear();
  // Clearing or removing when nothing is held must not raise an event, since the value was false
  // already.
  held.Remove(&a);
  EXPECT_TRUE(events.empty());
  held.Add(&a);
  held.Add(&a);
  held.Add(&b);
  held.Remove(&a);
  // a was added twice but leaves with one Remove; b still holds the flag, so no event is raised
  // until b goes too.
  EXPECT_TRUE(held.Value());
  held.Remove(&b);
  EXPECT_EQ(events, (std::vector<bool>{true, false}));
  EXPECT_EQ(alsoHeard, 2);
  held.Add(&a);
  held.Add(&a);
  held.Remove(&a);
  EXPECT_FALSE(held.Value()) << "a holder counts once";
}

TEST_F(StatisticsTest, ACelebrationRecordReadsBackToTheSameText) {
  CelebrationReward r;
  r.CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
  r.rewardType = CelebrationRewardType::character;
  r.amount = 1;
  r.characterType = Characters::CharacterType::Pia;
  r.helmType = Helmets::HelmType::normal;
  r.powerupType = PropType::_notset;
  // Needs a 64-bit field: the value is far beyond what a 32-bit int can hold.
  r.Uid = 638123456789012345;
  const std::string text =
      "CharacterUnlock,character,1,Pia,0,normal,helmPower,_notset,638123456789012345,1,0,";
  EXPECT_EQ(r.ToString(), text);
  CelebrationReward back;
  ASSERT_TRUE(back.PopulateFromString(text));
  EXPECT_EQ(back.ToString(), text);
  EXPECT_TRUE(back.Find(r));
  // The profile's list: records joined by ";", read back piece by piece.
  const std::string chest = "Chest,keys,3,slick,0,normal,helmPower,_notset,9,1,0,";
  // The doubled and the trailing ";" leave empty pieces, which are skipped. Writing the list back
  // puts one ";" between records and none at the end.
  auto list = PlayerInfo::GetRewardsFromString(text + ";;" + chest + ";");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(PlayerInfo::GetStringFromRewards(list), text + ";" + chest);
  EXPECT_EQ(PlayerInfo::GetStringFromRewards({}), "");

  struct Bad {
    const char* text;
    // Shows how far reading got. A wrong part count or an unknown origin leaves Notset, while a
    // bad amount or a Uid too large for 64 bits is met after Chest was stored.
    CelebrationRewardOrigin origin;  // what was read before the bad field
  } bad[] = {
      {"Chest,coins,5,slick,0,normal,helmPower,_notset,7,1",
       CelebrationRewardOrigin::Notset},  // ten parts
      {"Chest,coins,x,slick,0,normal,helmPower,_notset,7,1,0,", CelebrationRewardOrigin::Chest},
      {"chest,coins,5,slick,0,normal,helmPower,_notset,7,1,0,", CelebrationRewardOrigin::Notset},
      {"Chest,coins,5,slick,0,normal,helmPower,_notset,99999999999999999999,1,0,",
       CelebrationRewardOrigin::Chest},
  };
  for (const auto& c : bad) {
    CelebrationReward x;
    EXPECT_FALSE(x.PopulateFromString(c.text)) << c.text;
    EXPECT_EQ(x.CelebrationRewardOrigin, c.origin) << c.text;
    EXPECT_EQ(x.helmType, Helmets::HelmType::normal) << "reset defaults";
    EXPECT_EQ(x.powerupType, PropType::_notset);
  }
}

}  // namespace
