// Over the pieces thirty minutes of running lay and recycle in the shipped Forest scene (with a
// flight trail every minute), the coin pool lends what the laid pieces hold, gets every coin
// back, stops growing once warm and drains its spares when the run is over. The pieces' content
// pass is driven directly, a second of game time a frame, so the test stays fast; the bot's
// own runs show the coins being taken.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "src/pickups/CoinPool.h"
#include "src/run/RunHooks.h"
#include "src/track/Node.h"
#include "src/track/TrackObject.h"
#include "src/track/TrackPiece.h"
#include "tests/run/RunWorld.h"
#include "tests/support/WorldFixture.h"

namespace {

class CoinPoolBoundTest : public testing_support::WorldFixture {};

void LayPiece(TrackPiece* p) {
  p->Activate();
  if (p->node) {
    engine::Routine r = Node::PerformRecursiveRandomizer(
        p->node, engine::Ref<engine::GameObject>(p->gameObject()), true);
    while (r.Step()) {
    }
  }
  for (const auto& o : p->objects)
    if (TrackObject* t = o.Get(); t && t->gameObject()->ActiveInHierarchy()) t->Activate();
}

TEST_F(CoinPoolBoundTest, ThirtyMinutesOfPiecesKeepThePoolBounded) {
  run_test::RunWorld run(*world);
  ASSERT_TRUE(run.Load(EnvType::Forest, false));
  std::vector<TrackPiece*> straights;
  for (TrackPiece* p : engine::FindObjectsOfType<TrackPiece>(true))
    // The plain straights: the slide and chain sections (600 and more) hold no pool coins of
    // their own kind and would only lay fewer pieces in the half hour.
    if (p->trackPieceType == TrackPieceType::ZStaight && p->zSize < 600) straights.push_back(p);
  ASSERT_GE(straights.size(), 20u);
  CoinPool* pool = CoinPool::Instance();
  ASSERT_TRUE(pool);
  RunHooks& hooks = RunHooks::Instance();
  ASSERT_TRUE(hooks.spawnFlightCoins);

  engine::RandomSource pick(7);
  std::deque<std::pair<TrackPiece*, float>> laid;  // piece and the run distance of its end
  float runZ = 0, laidZ = 0;
  int piecesLaid = 0, highAt10 = 0, mostAlive = 0;
  for (int second = 0; second < 30 * 60; ++second) {
    runZ += Game::Speed(static_cast<float>(second), run.game->speed);
    // Three pieces and 700 units ahead, recycled 2000 units behind, as the track lays them.
    while (laidZ < runZ + 700 || laid.size() < 3) {
      TrackPiece* p = nullptr;
      while (!p || p->IsActive())
        p = straights[static_cast<size_t>(pick.Range(0, int(straights.size())))];
      LayPiece(p);
      laidZ += p->zSize;
      laid.emplace_back(p, laidZ);
      ++piecesLaid;
    }
    while (!laid.empty() && laid.front().second < runZ - 2000) {
      laid.front().first->Deactivate();
      laid.pop_front();
    }
    if (second % 60 == 10) hooks.spawnFlightCoins(runZ, 1500, 80);
    if (second % 60 == 25) hooks.releaseFlightCoins();
    run.game->OnSpeedChanged(Game::Speed(static_cast<float>(second), run.game->speed));
    world->Frame(1.0);
    mostAlive = std::max(mostAlive, pool->CoinsAlive());
    if (second == 10 * 60) highAt10 = pool->numberOfActiveCoins_high;
  }
  std::printf("pieces laid %d, coins lent at most %d (%d after 10 min), coins alive at most %d\n",
              piecesLaid, pool->numberOfActiveCoins_high, highAt10, mostAlive);
  EXPECT_GT(piecesLaid, 1500);
  EXPECT_GT(highAt10, 50) << "the laid straights hold coins";
  // Warm after ten minutes: the last twenty add at most a little to the peak.
  EXPECT_LE(pool->numberOfActiveCoins_high, highAt10 + highAt10 / 4);
  EXPECT_LE(mostAlive, pool->numberOfActiveCoins_high + 5 * 2);
  // Every lent coin comes back, and the spares drain at up to five every five seconds.
  for (auto& [p, z] : laid) p->Deactivate();
  hooks.releaseFlightCoins();
  EXPECT_EQ(pool->numberOfActiveCoins, 0);
  const int spare = static_cast<int>(pool->coins.size());
  EXPECT_GT(spare, 50);
  world->Frame(1.0);
  for (int s = 0; s < spare + 10 && !pool->coins.empty(); ++s) world->Frame(1.0);
  EXPECT_TRUE(pool->coins.empty());
  EXPECT_EQ(log->Errors(), 0);
}

}  // namespace
