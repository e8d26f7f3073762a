// The tables the game ships, loaded in the start-up order, driving a new player's first steps.

#include <gtest/gtest.h>

#include "src/profile/CharSkillConfig.h"
#include "src/profile/Helmets.h"
#include "src/profile/Upgrades.h"
#include "src/profile/Achievements.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/ChestsData.h"
#include "src/profile/DailyLandingAwards.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PurchaseHandler.h"
#include "src/profile/TasksData.h"
#include "src/profile/TasksManager.h"
#include "tests/profile/ProfileFixture.h"

namespace {

using namespace profile_test;

// Failures are not recorded, so a refused purchase shows up as a success count of 0.
struct Answers : IPurchaseHandler {
  int successes = 0;
  void PurchaseFailure() override {}
  void PurchaseSuccessful() override { ++successes; }
};

class CommittedTablesTest : public ProfileFixture {
 protected:
  // A failed ASSERT_TRUE ends the set-up at the first table that does not load.
  // TasksData::LoadFiles has no checked result here, so its trouble can show only in the error
  // count at the end.
  void SetUp() override {
    ProfileFixture::SetUp();
    TasksData::LoadFiles();
    ASSERT_TRUE(Upgrades::LoadFile());
    ASSERT_TRUE(Characters::LoadFile());
    ASSERT_TRUE(ChestsData::LoadFile());
    ASSERT_TRUE(CharacterThemes::LoadFile());
    ASSERT_TRUE(DailyLandingAwards::LoadFile());
    ASSERT_TRUE(Achievements::LoadFile());
    ASSERT_TRUE(Helmets::Load());
    ASSERT_TRUE(LevelExpManager::LoadFile());
    ASSERT_TRUE(CharSkillConfig::LoadFile());
    ASSERT_TRUE(CharSkillConfig::LoadFileCharSkill());
    EXPECT_EQ(log->Errors(), 0);
  }
};

TEST_F(CommittedTablesTest, ANewPlayersFirstMissionsAreEasyAndPay) {
  PlayerInfo& p = Profile();
  TasksManager& tasks = TasksManager::Instance();
  EXPECT_EQ(tasks.GetTaskInfo(0).task.type, TaskType::EarnCoin);
  EXPECT_EQ(tasks.GetTaskInfo(0).task.aim, 50);
  EXPECT_EQ(tasks.GetTaskInfo(1).task.type, TaskType::Jump);
  EXPECT_EQ(tasks.GetTaskInfo(1).task.aim, 10);
  int coins = p.amountOfCoins();
  // Fifty coins meet the aim of mission 0 exactly. The mission pays 100 coins at once and another
  // one takes its place, so slot 0 has a new type and a higher aim right after this call.
  tasks.PlayerDidThis(TaskTarget::EarnCoin, 50);
  EXPECT_EQ(p.amountOfCoins(), coins + 100);
  EXPECT_EQ(tasks.GetTaskInfo(0).task.type, TaskType::Meters) << "the fourth set";
  EXPECT_GT(tasks.GetTaskInfo(0).task.aim, 50) << "later missions are harder";
}

TEST_F(CommittedTablesTest, AFewRunsBuyTheFirstUpgrade) {
  PlayerInfo& p = Profile();
  Answers answers;
  // The balance is 4500 coins, and the test fails if the first tier of the magnet ever costs more
  // than that.
  p.amountOfCoins(3 * 1500);  // three runs of a minute or two
  PurchaseHandler::Instance().PurchaseUpgradeTiers(PropType::coinmagnet, false, &answers);
  EXPECT_EQ(answers.successes, 1);
  EXPECT_GT(p.GetPowerupDuration(PropType::coinmagnet), 10.0f);
}

TEST_F(CommittedTablesTest, EveryChestOpensIntoPrizesWithTemplates) {
  // The loop counts from 0 to ChestType::Game, so it depends on values without gaps. A chest type
  // placed after Game would not be covered.
  for (int t = 0; t <= static_cast<int>(ChestType::Game); ++t) {
    const Chest* chest = ChestsData::GetChest(static_cast<ChestType>(t));
    ASSERT_NE(chest, nullptr);
    // Prizes are random, so each chest is opened fifty times to reach more of its entries.
    for (int roll = 0; roll < 50; ++roll)
      for (const PrizeEntry& prize : chest->Roll()) {
        // None would mean a missing pool or one with nothing to draw, and it ends the test at
        // once.
        ASSERT_NE(prize.itemType, PrizeEntryType::None);
        EXPECT_NE(ChestsData::GetPrizeEntryTemplate(prize.itemType), nullptr);
        // After a roll, min holds the drawn amount and no longer a lower bound.
        EXPECT_GT(prize.min, 0);
      }
  }
}

TEST_F(CommittedTablesTest, TheVideoCharacterCostsEightyKeys) {
  PlayerInfo& p = Profile();
  p.amountOfKeys(80);
  // The purchase goes through without a handler to answer to. It uses up the 80 keys exactly, so a
  // change of price in either direction breaks this test.
  PurchaseHandler::Instance().PurchaseCharacter(Characters::CharacterType::explorer, 0, false,
                                                nullptr);
  EXPECT_TRUE(p.IsCollectionComplete(Characters::CharacterType::explorer));
  EXPECT_EQ(p.amountOfKeys(), 0);
}

}  // namespace
