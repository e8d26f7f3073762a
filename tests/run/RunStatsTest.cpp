// The run statistics: score from metres times the multiplier, the counters' mission reports,
// the power-up timers and the per-run reset.

#include <gtest/gtest.h>

#include <memory>

#include "src/profile/PlayerInfo.h"
#include "src/run/GameStats.h"
#include "tests/support/MissionProbe.h"
#include "tests/support/WorldFixture.h"

namespace run_stats_test {
namespace {

using T = TaskTarget;

class RunStatsTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    probe = std::make_unique<testing_support::MissionProbe>(std::initializer_list<TaskTarget>{
        T::Score, T::Meters, T::MetersNOdie, T::MetersSlick, T::NoPowerUpsWithoutScore,
        T::EarnCoin, T::NoCoinsWithoutScore, T::JumpBarriers, T::RollUnderBarriers,
        T::DodgeBarriers, T::CrashTrains, T::Powerups, T::MetersNOpickupPowerUp, T::Chestes,
        T::ActivePowerups});
  }
  void TearDown() override {
    probe.reset();
    WorldFixture::TearDown();
  }
  int Reported(TaskTarget t) const { return probe->Reported(t); }
  bool Cleared(TaskTarget t) const { return probe->Cleared(t); }
  GameStats& S() { return GameStats::Instance(); }
  std::unique_ptr<testing_support::MissionProbe> probe;
};

TEST_F(RunStatsTest, ScoreIsNewWholeMetresTimesTheMultiplier) {
  PlayerInfo::Instance().amountOfLevel(3);
  ASSERT_EQ(PlayerInfo::Instance().scoreMultiplier(), 3);
  int changed = 0;
  S().OnScoreChanged.Add([&] { ++changed; });
  S().meters = 7;
  S().CalculateScore();
  EXPECT_EQ(S().score(), 21);
  EXPECT_EQ(Reported(T::Score), 21);
  EXPECT_EQ(Reported(T::Meters), 7);
  EXPECT_EQ(Reported(T::MetersNOdie), 7);
  EXPECT_EQ(Reported(T::MetersSlick), 7);  // the profile's current character
  EXPECT_EQ(Reported(T::NoPowerUpsWithoutScore), 21);
  EXPECT_EQ(changed, 1);
  // No new metres: nothing at all.
  probe->Reset();
  S().CalculateScore();
  EXPECT_EQ(S().score(), 21);
  EXPECT_TRUE(probe->Untouched());
  EXPECT_EQ(changed, 1);
  // Only whole metres count, and the fraction is not kept for later.
  S().meters = 9.5f;
  S().CalculateScore();
  EXPECT_EQ(S().score(), 27);
  EXPECT_FLOAT_EQ(S().metersLastUsedForScore, 9.5f);
  S().score(-5);
  EXPECT_EQ(S().score(), 0);
}

TEST_F(RunStatsTest, CountersReportTheirTargetsAndClearTheirStreaks) {
  int coinEvents = 0, chestEvents = 0;
  S().OnCoinsChanged.Add([&] { ++coinEvents; });
  S().OnChestsChanged.Add([&] { ++chestEvents; });
  S().coins(S().coins() + 1);
  S().jumpBarrier(S().jumpBarrier() + 1);
  S().rollUnderBarrier(1);
  S().trainHit(1);
  S().movingTrainHit(1);
  S().pickedUpPowerups(1);
  EXPECT_EQ(Reported(T::EarnCoin), 1);
  EXPECT_TRUE(Cleared(T::NoCoinsWithoutScore));
  EXPECT_EQ(Reported(T::JumpBarriers), 1);
  EXPECT_EQ(Reported(T::RollUnderBarriers), 1);
  EXPECT_EQ(Reported(T::DodgeBarriers), 2);
  EXPECT_EQ(Reported(T::CrashTrains), 2);
  EXPECT_EQ(Reported(T::Powerups), 1);
  EXPECT_TRUE(Cleared(T::MetersNOpickupPowerUp));
  EXPECT_EQ(PlayerInfo::Instance().stats()[Stat::PickupPowerup], 1);
  EXPECT_EQ(coinEvents, 1);
  // Zero reports nothing but still tells the screen.
  probe->Reset();
  S().coins(0);
  EXPECT_TRUE(probe->Untouched());
  EXPECT_EQ(coinEvents, 2);
  // The chest set only reports a change.
  S().chestPickups(1);
  S().chestPickups(1);
  EXPECT_EQ(chestEvents, 1);
  EXPECT_EQ(Reported(T::Chestes), 1);
}

TEST_F(RunStatsTest, ResetStartsEveryPickupCounterAgainSprintIncluded) {
  S().sprintPickups(4);
  S().flypackPickups(2);
  S().coinsInAir(3);
  S().meters = 100;
  S().score(500);
  S().Reset();
  EXPECT_EQ(S().sprintPickups(), 0);
  EXPECT_EQ(S().flypackPickups(), 0);
  EXPECT_EQ(S().meters, 0);
  EXPECT_EQ(S().score(), 0);
  EXPECT_TRUE(S().addGameStateCoin);
  // Not touched by the reset.
  EXPECT_EQ(S().coinsInAir(), 3);
  // Every counted power-up kind, sprint too, has its one-of-each entry for the new run.
  const auto& table = S().TaskEachPowerupPickupStatus();
  for (PropType p : {PropType::shield, PropType::flypack, PropType::supershoes,
                     PropType::coinmagnet, PropType::doubleMultiplier, PropType::sprint}) {
    auto it = table.find(p);
    ASSERT_NE(it, table.end()) << engine::EnumName(p);
    EXPECT_FALSE(it->second);
  }
}

TEST_F(RunStatsTest, PowerupTimersCountDownAndDropWhenSpent) {
  auto head = S().RegisterPowerup(PropType::headstart2000);
  EXPECT_EQ(head->timeLeft, 0);
  auto magnet = S().RegisterPowerup(PropType::coinmagnet);
  magnet->timeLeft = 1;
  ASSERT_EQ(S().GetActivePowerups().size(), 2u);
  // Standing still while paused.
  S().pausePowerups = true;
  S().UpdatePowerupTimes(0.5f);
  EXPECT_EQ(S().GetActivePowerups().size(), 2u);
  EXPECT_EQ(magnet->timeLeft, 1);
  S().pausePowerups = false;
  S().UpdatePowerupTimes(0.5f);
  ASSERT_EQ(S().GetActivePowerups().size(), 1u);
  EXPECT_EQ(S().GetActivePowerups()[0]->type, PropType::coinmagnet);
  EXPECT_FLOAT_EQ(magnet->timeLeft, 0.5f);
  // A second registration of a kind replaces its timer.
  auto again = S().RegisterPowerup(PropType::coinmagnet);
  again->timeLeft = 5;
  ASSERT_EQ(S().GetActivePowerups().size(), 1u);
  EXPECT_EQ(S().GetActivePowerups()[0], again);
  S().RemoveSprintPowerup();
  S().UpdatePowerupTimes(0.01f);
  EXPECT_EQ(S().GetActivePowerups().size(), 1u);
  S().ClearPowerups();
  EXPECT_TRUE(S().GetActivePowerups().empty());
  EXPECT_TRUE(Cleared(T::ActivePowerups));
}

TEST_F(RunStatsTest, PickupScoreAndTheRoleVideoBits) {
  int gain = PlayerInfo::Instance().scoreMultiplier() * 30;
  S().AddScoreForPickup(PropType::chest);
  EXPECT_EQ(S().score(), gain);
  EXPECT_EQ(Reported(T::NoPowerUpsWithoutScore), gain);
  S().AddScoreForPickup(PropType::coinmagnet);
  EXPECT_EQ(S().score(), 2 * gain);
  EXPECT_EQ(Reported(T::NoPowerUpsWithoutScore), gain);  // a power-up is no streak of none
  S().AddScoreForPickup(PropType::gem);
  EXPECT_EQ(S().score(), 2 * gain);
  // A repeated index sets its bit once and leaves the next one alone.
  S().FreeRoleVideoLockedIdx(1);
  S().FreeRoleVideoLockedIdx(1);
  EXPECT_EQ(GameStats::GlobalFreeRoleVideoPuzzle(), 2);
  EXPECT_TRUE(S().IsRoleVideoLocked(1));
  EXPECT_FALSE(S().IsRoleVideoLocked(2));
}

}  // namespace
}  // namespace run_stats_test
