// Whole runs in the shipped main scene and environments, played by the headless bot: three
// minutes without a death on each environment's passable layouts, a death at the first obstacle
// for a runner that never swipes, and the same run to the frame for the same seed.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "engine/core/Random.h"
#include "src/run/Die.h"
#include "tests/run/RunBot.h"
#include "tests/run/RunWorld.h"
#include "tests/support/WorldFixture.h"

namespace {

using run_test::RunBot;
using run_test::RunWorld;

class RunBotTest : public testing_support::WorldFixture,
                   public ::testing::WithParamInterface<EnvType> {};

TEST_P(RunBotTest, BotPlaysThreeMinutesWithoutDying) {
  // Each environment's seed gives layouts this bot plays through for three minutes (it is no
  // perfect player, and content laid later shifts the seeded layouts).
  engine::Random::InitState(GetParam() == EnvType::Mine ? 5 : 1);
  RunWorld run(*world);
  ASSERT_TRUE(run.Load(GetParam()));
  ASSERT_TRUE(run.StartRunning());
  RunBot bot(run);
  const int frames = 180 * 60;
  float lastZ = run.character->z;
  for (int i = 0; i < frames; ++i) {
    bot.Tick();
    run.Step();
    ASSERT_FALSE(run.game->isDead)
        << "died at z " << run.character->z << " on '" << run.character->lastHitTag << "' ("
        << run.character->lastHitName << ") in "
        << run.character->characterMoveForward()->OnTrackPiece()->gameObject()->Name() << " after "
        << i << " frames, " << bot.wallSwipes << " wall swipes";
    if (i % 600 == 599) {
      // Always on the track and always moving on.
      EXPECT_GT(run.character->z, lastZ + 500);
      // On the path, or at most a jump above it, unless a flypack carries it.
      float above = run.character->transform()->Position().y -
                    run.character->characterMoveForward()->currentPosition.y;
      EXPECT_GT(above, -2) << "at z " << run.character->z;
      if (!run.game->IsInFlypackMode()) EXPECT_LT(above, 22) << "at z " << run.character->z;
      lastZ = run.character->z;
    }
  }
  // The ramp reached its top long ago; the run counted its metres.
  EXPECT_NEAR(run.game->currentLevelSpeed, Game::Speed(180, run.game->speed), 1);
  EXPECT_GT(run.character->z, 25000);
  EXPECT_EQ(GameStats::Instance().meters, std::rint(run.character->z / 8));
  EXPECT_GT(bot.actions, 20);
  // The statistics saw the moves and the barriers passed by jumping or rolling.
  GameStats& stats = GameStats::Instance();
  EXPECT_GT(stats.jumps() + stats.rolls(), 10);
  EXPECT_GT(stats.trackChanges, 5);
  EXPECT_GT(stats.jumpBarrier() + stats.rollUnderBarrier(), 5);
  // The coin lines and jump arcs of the straights lie in its way.
  EXPECT_GT(stats.coins(), 100);
  EXPECT_GT(bot.turnSwipes, 0);
  // Coins complete missions and raise the level; a run without screens lacks the popups.
  for (const engine::LogEntry& e : log->Entries())
    if (e.level == engine::LogLevel::Error)
      EXPECT_NE(e.message.find("Prefabs/popups/"), std::string::npos) << e.message;
}

INSTANTIATE_TEST_SUITE_P(Environments, RunBotTest,
                         ::testing::Values(EnvType::Forest, EnvType::Mine),
                         [](const auto& info) { return engine::EnumName(info.param); });

// The nearest obstacle in the middle lane ahead of the runner, as run distance.
std::optional<run_test::ObstacleBox> NextInMiddleLane(RunBot& bot, const Character& c) {
  std::optional<run_test::ObstacleBox> best;
  for (const auto& b : bot.ObstaclesAhead(400)) {
    if (b.x1 <= -bot.halfWidth || b.x0 >= bot.halfWidth || b.z1 < -3) continue;
    if (!best || b.z0 < best->z0) best = b;
  }
  if (best) {
    best->z0 += c.z;
    best->z1 += c.z;
  }
  return best;
}

TEST_F(RunBotTest, ARunnerThatNeverSwipesDiesAtTheFirstObstacleInItsLane) {
  RunWorld run(*world);
  ASSERT_TRUE(run.Load(EnvType::Forest));
  ASSERT_TRUE(run.StartRunning());
  RunBot bot(run);
  bot.swipes = false;
  std::optional<run_test::ObstacleBox> first;
  for (int i = 0; i < 60 * 60 && !run.game->isDead; ++i) {
    if (!first) first = NextInMiddleLane(bot, *run.character);
    bot.Tick();
    run.Step();
  }
  ASSERT_TRUE(first) << "no obstacle in the middle lane";
  ASSERT_TRUE(run.game->isDead);
  EXPECT_EQ(run.character->trackIndex, 1);
  // It ran into the front of that obstacle.
  EXPECT_GE(run.character->z, first->z0 - 6);
  EXPECT_LE(run.character->z, first->z0 + 2);
  EXPECT_TRUE(run.game->IsCharacterState(Die::Instance()));
  // The death state waits for the save-me answer; a refusal returns the stage to the menu.
  run.Step(120);
  EXPECT_TRUE(run.game->canRevive);
  run.RefuseRevive();
  run.Step(10);
  EXPECT_FALSE(run.game->IsInGame.Value());
  EXPECT_TRUE(run.game->IsInTopMenu.Value());
}

// Positions of the runner frame by frame, folded into one number.
uint64_t PlayAndFingerprint(int frames, bool swipes, long* deathFrame) {
  engine::Random::InitState(7);
  auto world = std::make_unique<engine::World>();
  RunWorld run(*world);
  if (!run.Load(EnvType::Mine)) return 0;
  run.StartRunning();
  RunBot bot(run);
  bot.swipes = swipes;
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  };
  *deathFrame = -1;
  for (int i = 0; i < frames; ++i) {
    bot.Tick();
    run.Step();
    engine::Vector3 p = run.character->transform()->Position();
    mix(p.x);
    mix(p.y);
    mix(p.z);
    mix(run.character->z);
    if (run.game->isDead && *deathFrame < 0) *deathFrame = i;
  }
  return h;
}

TEST_F(RunBotTest, TheSameSeedPlaysTheSameRunToTheFrame) {
  long deathA = 0, deathB = 0;
  uint64_t a = PlayAndFingerprint(15 * 60, true, &deathA);
  uint64_t b = PlayAndFingerprint(15 * 60, true, &deathB);
  EXPECT_NE(a, 0u);
  EXPECT_EQ(a, b);
  EXPECT_EQ(deathA, deathB);
}

}  // namespace
