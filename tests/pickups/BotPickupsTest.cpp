// A headless bot run in the shipped scenes meets the spawn points: it takes power-ups and the
// run statistics count them, with no error on the way.

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <string>

#include "src/run/Die.h"
#include "tests/run/RunBot.h"
#include "tests/run/RunWorld.h"
#include "tests/support/WorldFixture.h"

namespace {

class BotPickupsTest : public testing_support::WorldFixture {};

TEST_F(BotPickupsTest, ABotRunTakesPowerupsAndCountsThem) {
  run_test::RunWorld run(*world);
  ASSERT_TRUE(run.Load(EnvType::Forest, false));
  ASSERT_TRUE(run.StartRunning());
  run_test::RunBot bot(run);
  GameStats& stats = GameStats::Instance();
  int revives = 0;
  for (int i = 0; i < 120 * 60; ++i) {
    if (run.game->isDead) {
      if (run.game->IsCharacterState(Die::Instance()) && !run.game->goingBackToCheckpoint) {
        run.AcceptRevive();
        ++revives;
      }
    } else {
      bot.Tick();
    }
    run.Step();
  }
  int taken = stats.shieldPickups() + stats.coinMagnetsPickups() + stats.doubleMultiplierPickups() +
              stats.sprintPickups() + stats.flypackPickups();
  int chests = std::popcount(static_cast<unsigned>(stats.chestPickups()));
  std::printf(
      "bot run: %.0f m, power-ups taken %d (shield %d, magnet %d, double %d, sprint %d, "
      "flypack %d), keys %d, chests %d, lane changes for pickups %d, revives %d\n",
      stats.meters, taken, stats.shieldPickups(), stats.coinMagnetsPickups(),
      stats.doubleMultiplierPickups(), stats.sprintPickups(), stats.flypackPickups(),
      stats.saveMeSymbolPickup(), chests, bot.pickupSwipes, revives);
  EXPECT_GT(taken, 2);
  EXPECT_GE(stats.pickedUpPowerups(), taken - stats.flypackPickups());
  // A run without screens lacks their texts and popups; nothing else may go wrong.
  for (const engine::LogEntry& e : log->Entries()) {
    if (e.level != engine::LogLevel::Error) continue;
    bool screens = e.message.find("Strings.Load") != std::string::npos ||
                   e.message.find("Prefabs/popups/") != std::string::npos ||
                   e.message.find("Prefabs/screens/") != std::string::npos;
    EXPECT_TRUE(screens) << e.message;
  }
}

}  // namespace
