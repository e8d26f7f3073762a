// Levels and experience: the level-up rule over bracket boundaries and the bracket look-ups.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/TasksManager.h"
#include "tests/profile/MissionFixture.h"

namespace {

using namespace profile_test;
using L = LevelExpManager;

// The prize list is left untouched, so a bracket made here rolls None until a test fills it.
L::LevelExpData Bracket(int min, int max, int coefficient) {
  L::LevelExpData d;
  d.minLevel = min;
  d.maxLevel = max;
  d.expCoefficient = coefficient;
  return d;
}

class LevelsTest : public MissionFixture {
 protected:
  // The defaults of a missing table: {1..10, 29} and {2..20, 39}.
  void DefaultBrackets() {
    // The table is static, so it is emptied first; a key left from before could otherwise still
    // match. Two brackets under keys 0 and 1 leave no key equal to the count, so there is no
    // catch-all.
    L::levelExpDatas().Clear();
    L::levelExpDatas().Set(0, Bracket(1, 10, 29));
    L::levelExpDatas().Set(1, Bracket(2, 20, 39));
  }
};

// After the first level of a call, leaving a level costs coefficient x (level - 1) + 8. A
// bracket's upper end is exclusive, which is why level 10 already falls in the second one.
TEST_F(LevelsTest, TheFirstLevelOfACallCostsThreeAndFurtherOnesTheBracketCost) {
  struct Case {
    int level, exp;
    int wantLevel, wantExp;
  };
  const Case cases[] = {
      {1, 2, 1, 2},     // below 3: nothing
      {1, 3, 2, 0},     // one level for 3
      {7, 3, 8, 0},     // whatever the level
      {1, 40, 3, 0},    // 40 - 3 = 37 = 29 x 1 + 8: a second level
      {1, 100, 3, 60},  // then 29 x 2 + 8 = 66 is more than 60
      // Over the boundary at 10 the second bracket's coefficient counts: level 10 costs
      // 39 x 9 + 8 = 359.
      {9, 3 + 359, 11, 0},
      {9, 3 + 358, 10, 358},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " exp " << c.exp);
    DefaultBrackets();
    PlayerInfo& p = Profile();
    p.amountOfLevel(c.level);
    p.amountOfExp(c.exp);
    Tasks().CheckPlayerLevel(true);
    EXPECT_EQ(p.amountOfLevel(), c.wantLevel);
    EXPECT_EQ(p.amountOfExp(), c.wantExp);
  }
}

TEST_F(LevelsTest, BracketsAreFoundInFileOrderWithTheLastKeyAsCatchAll) {
  // Keys start at 1 here. With two brackets the last key, 2, equals the count and so also serves
  // level 60, which lies in neither range.
  L::levelExpDatas().Set(1, Bracket(1, 10, 20));
  L::levelExpDatas().Set(2, Bracket(10, 50, 40));
  EXPECT_EQ(L::GetExpCoefficient(9), 20);
  EXPECT_EQ(L::GetExpCoefficient(10), 40);
  EXPECT_EQ(L::GetExpCoefficient(60), 40) << "key 2 equals the number of brackets";
  L::levelExpDatas().Clear();
  // The same two ranges numbered from 0: the count is still 2, but no bracket has that key.
  L::levelExpDatas().Set(0, Bracket(1, 10, 20));
  L::levelExpDatas().Set(1, Bracket(10, 50, 40));
  EXPECT_EQ(L::GetExpCoefficient(60), 29) << "no catch-all: the default";
  EXPECT_TRUE(L::GetTaskLevelRewards(60).empty());
  EXPECT_EQ(L::GetLevelFreeViewBox(60).itemType, L::PrizeEntryType::None);
  L::levelExpDatas().Clear();
  EXPECT_EQ(L::GetExpCoefficient(5), 29) << "an empty table";
}

TEST_F(LevelsTest, TheLevelStopsAtItsTopAndKeepsTheExperience) {
  DefaultBrackets();
  PlayerInfo& p = Profile();
  // One level below the cap with experience for many more, so it is the cap that ends the climb
  // and not the cost.
  p.amountOfLevel(998);
  p.amountOfExp(2000000);
  Tasks().CheckPlayerLevel(false);
  EXPECT_EQ(p.amountOfLevel(), 999);
  int left = p.amountOfExp();
  Tasks().CheckPlayerLevel(false);
  EXPECT_EQ(p.amountOfExp(), left) << "nothing more to gain at 999";
}

TEST_F(LevelsTest, ABracketDrawsItsBottlesByWeight) {
  engine::Random::InitState(3);
  L::LevelExpData b = Bracket(1, 10, 20);
  // Weights 3 and 1 give the first kind 3 of 4 draws. Over 4000 draws the standard deviation is
  // about 0.007, so a margin of 0.03 is wide, and the fixed seed makes the result repeatable.
  b.prizeEntries = {{L::PrizeEntryType::SEB, 3, 1, 2}, {L::PrizeEntryType::LEB, 1, 1, 2}};
  int small = 0;
  for (int i = 0; i < 4000; ++i) small += b.Roll().itemType == L::PrizeEntryType::SEB;
  EXPECT_NEAR(small / 4000.0, 0.75, 0.03);
  EXPECT_EQ(Bracket(1, 2, 3).Roll().itemType, L::PrizeEntryType::None) << "no bottles";
}

TEST_F(LevelsTest, TheNextSetWaitIsAStoredCoolDown) {
  L& levels = L::Instance();
  EXPECT_TRUE(levels.IsCoolingDownOver() || levels.GetCoolingDownTime() == "00:00:00");
  levels.SetNewTime();
  EXPECT_FALSE(levels.IsCoolingDownOver());
  EXPECT_EQ(levels.GetCoolingDownTime(), "04:00:00");
  // One second beyond the four hours, so the result does not hang on how the exact moment counts.
  Clock::Advance(TimeSpan::FromHours(4) + TimeSpan::FromSeconds(1));
  EXPECT_TRUE(levels.IsCoolingDownOver());
  levels.SetNewTime();
  levels.ForceCoolingDownOver();
  EXPECT_TRUE(levels.IsCoolingDownOver());
}

}  // namespace
