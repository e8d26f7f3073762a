// Coins, the coin pool and the coin placements: the pool's lending order and clean-up, the
// counts of lines and arcs, the arc's spread on a speed change, the flight trail's one coin a
// frame, the coin melody, the collect rules and the magnet's pull of a coin.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/app/CoroutineC.h"
#include "src/app/start/Wiring.h"
#include "src/pickups/Coin.h"
#include "src/pickups/CoinPlacements.h"
#include "src/pickups/CoinPool.h"
#include "src/pickups/PowerupModifiers.h"
#include "src/run/Character.h"
#include "src/run/GameStats.h"
#include "src/run/RunHooks.h"
#include "src/track/TrackController.h"
#include "src/track/TrackObject.h"
#include "tests/run/SharedRun.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;
using engine::Vector3;

template <class T>
T* Placement(const std::string& name, Vector3 at = {}) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  go->AddComponent<TrackObject>();
  return go->AddComponent<T>();
}

void Lay(engine::Component* c) {
  c->GetComponent<TrackObject>()->Activate();
}
void Recycle(engine::Component* c) {
  c->GetComponent<TrackObject>()->Deactivate();
}

// ---------------------------------------------------------------- the pool, no run needed

class CoinPoolTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    WireHooks();  // the start-up's composition step, which this world stands in for
  }
  CoinPool* Pool() { return CoinPool::Instance(); }
};

TEST_F(CoinPoolTest, LendsFirstSpareTakesBackAtTheEndAndClonesBelowTheWorldWhenEmpty) {
  CoinPool* pool = Pool();
  ASSERT_TRUE(pool);
  ASSERT_TRUE(pool->coins.empty());
  // An empty free list clones at the spawn point, and the clone goes to the caller.
  TrackObject* a = pool->GetCoin("test");
  ASSERT_TRUE(a);
  EXPECT_TRUE(a->GetComponent<Coin>()) << "the shipped coin template";
  EXPECT_EQ(a->gameObject()->Tag(), "Coin");
  EXPECT_FLOAT_EQ(a->transform()->Position().y, -30000);
  EXPECT_TRUE(pool->coins.empty());
  TrackObject* b = pool->GetCoin("test");
  TrackObject* c = pool->GetCoin("test");
  EXPECT_EQ(pool->numberOfActiveCoins, 3);
  // Back in the order given, each at its x and z far below the world, still switched on.
  c->transform()->SetPosition(Vector3(5, 7, 9));
  pool->Put(c);
  pool->Put(std::vector<engine::Ref<TrackObject>>{a, b});
  EXPECT_EQ(pool->numberOfActiveCoins, 0);
  EXPECT_EQ(pool->numberOfActiveCoins_high, 3);
  EXPECT_EQ(c->transform()->Position(), Vector3(5, -30000, 9));
  EXPECT_EQ(c->transform()->Parent(), pool->transform());
  EXPECT_TRUE(c->gameObject()->ActiveSelf());
  // First in the free list is lent first: c, then a.
  EXPECT_EQ(pool->GetCoin("test"), c);
  EXPECT_EQ(pool->GetCoin("test"), a);
  EXPECT_EQ(pool->numberOfActiveCoins_high, 3);
}

TEST_F(CoinPoolTest, CleanUpDrainsSpareCoinsAFewAtATimeAndNeverALentOne) {
  struct Case {
    int spare, removed;
  };
  for (Case k : {Case{0, 0}, Case{3, 3}, Case{4, 4}, Case{5, 5}, Case{10, 5}}) {
    CoinPool* pool = Pool();
    std::vector<engine::Ref<TrackObject>> lent;
    for (int i = 0; i < k.spare + 1; ++i) lent.emplace_back(pool->GetCoin("test"));
    TrackObject* kept = lent.back().Get();
    lent.pop_back();
    pool->Put(lent);
    ASSERT_EQ(static_cast<int>(pool->coins.size()), k.spare);
    std::vector<engine::Ref<TrackObject>> before = pool->coins;
    pool->CleanupStep();
    EXPECT_EQ(static_cast<int>(pool->coins.size()), k.spare - k.removed) << k.spare;
    // The last spares go; the first stay in order.
    for (size_t i = 0; i < pool->coins.size(); ++i) EXPECT_EQ(pool->coins[i], before[i]);
    Step();
    for (size_t i = pool->coins.size(); i < before.size(); ++i)
      EXPECT_FALSE(before[i]) << "destroyed at the end of the frame";
    EXPECT_TRUE(kept) << "a lent coin is never destroyed";
    pool->Put(kept);
    pool->coins.clear();
    Step();
  }
}

TEST_F(CoinPoolTest, TheCleanUpRoutineRunsAtOnceThenEveryFiveSeconds) {
  CoinPool* pool = Pool();
  std::vector<engine::Ref<TrackObject>> lent;
  for (int i = 0; i < 12; ++i) lent.emplace_back(pool->GetCoin("test"));
  pool->Put(lent);
  // The step at enable ran before any spare existed; the next comes 5 s later.
  Step(60 * 5 - 5);
  EXPECT_EQ(pool->coins.size(), 12u);
  Step(10);
  EXPECT_EQ(pool->coins.size(), 7u);
  Step(60 * 5);
  EXPECT_EQ(pool->coins.size(), 2u);
}

TEST_F(CoinPoolTest, WhileCoinsAreLentSparesAreMadeOneAFrameUpToTheReserve) {
  CoinPool* pool = Pool();
  Step();
  EXPECT_TRUE(pool->coins.empty()) << "nothing lent, nothing made";
  TrackObject* lent = pool->GetCoin("test");
  ASSERT_TRUE(lent);
  for (int frame = 1; frame <= 3; ++frame) {
    Step();
    EXPECT_EQ(static_cast<int>(pool->coins.size()), frame);
  }
  Step(CoinPool::kSpareReserve + 10);
  EXPECT_EQ(static_cast<int>(pool->coins.size()), CoinPool::kSpareReserve);
  // A line's worth is lent from the spares without cloning in that frame.
  const int alive = pool->CoinsAlive();
  std::vector<engine::Ref<TrackObject>> line;
  for (int i = 0; i < 10; ++i) line.emplace_back(pool->GetCoin("test"));
  EXPECT_EQ(pool->CoinsAlive(), alive);
  // With every coin back, the spares only drain.
  pool->Put(line);
  pool->Put(lent);
  pool->CleanupStep();
  const size_t left = pool->coins.size();
  Step(10);
  EXPECT_EQ(pool->coins.size(), left);
}

TEST_F(CoinPoolTest, SpareCoinsDestroyedElsewhereLeaveTheFreeListAtTheNextLending) {
  CoinPool* pool = Pool();
  std::vector<engine::Ref<TrackObject>> lent;
  for (int i = 0; i < 3; ++i) lent.emplace_back(pool->GetCoin("test"));
  pool->Put(lent);
  ASSERT_EQ(pool->coins.size(), 3u);
  // The middle spare goes, as under a piece unloaded with its scene.
  engine::Destroy(lent[1]->gameObject());
  Step();
  ASSERT_FALSE(lent[1]);
  EXPECT_EQ(pool->GetCoin("test"), lent[0].Get());
  ASSERT_EQ(pool->coins.size(), 1u) << "the empty entry is gone too";
  EXPECT_EQ(pool->coins.front(), lent[2]);
}

// Spinning coins turn about the up axis by the clock, and only those the main camera can see:
// not behind it, not past its cull distance for their layer. One that comes into view turns at
// once to the clock's angle.
TEST_F(CoinPoolTest, SpinningCoinsTurnAboutTheUpAxisOnlyWhereTheCameraSees) {
  GameObject* camGo = GameObject::Create("Cam");
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<engine::Camera>();
  cam->farClipPlane = 300;
  CoinPool* pool = Pool();
  struct Spot {
    const char* name;
    float z;
    bool turns;
  } spots[] = {{"ahead", 100, true}, {"behind", -100, false}, {"past the far plane", 600, false}};
  std::vector<PickupRotate*> spinners;
  for (const Spot& s : spots) {
    TrackObject* coin = pool->GetCoin("test");
    coin->transform()->SetPosition(Vector3(0, 0, s.z));
    coin->Activate();
    spinners.push_back(coin->GetComponent<PickupRotate>());
    ASSERT_TRUE(spinners.back() && spinners.back()->target) << "the shipped coin spins";
  }
  // The clock's angle: speed degrees a second, and the phase of the distance at laying (no
  // runner here, so none).
  auto facing = [](PickupRotate* p) { return p->target->LocalRotation() * Vector3::Forward(); };
  auto clockFacing = [](PickupRotate* p) {
    float deg = static_cast<float>(engine::Time::GameTime() * p->speed + p->z * p->rotatePhase);
    return engine::Quaternion::Euler(0, deg, 0) * Vector3::Forward();
  };
  std::vector<Vector3> start;
  for (PickupRotate* p : spinners) start.push_back(facing(p));
  Step(7);
  for (size_t i = 0; i < spinners.size(); ++i) {
    SCOPED_TRACE(spots[i].name);
    if (spots[i].turns) {
      EXPECT_LT(Vector3::Distance(facing(spinners[i]), clockFacing(spinners[i])), 1e-4f);
      EXPECT_NEAR(spinners[i]->target->LocalRotation().x, 0, 1e-6f) << "up axis only";
      EXPECT_NEAR(spinners[i]->target->LocalRotation().z, 0, 1e-6f) << "up axis only";
    } else {
      EXPECT_EQ(facing(spinners[i]), start[i]) << "out of sight, left still";
    }
  }
  // The camera moves on: the far coin comes into view in phase; the near one is behind now.
  camGo->transform()->SetPosition(Vector3(0, 0, 400));
  Step();
  EXPECT_LT(Vector3::Distance(facing(spinners[2]), clockFacing(spinners[2])), 1e-4f);
  Vector3 nearFacing = facing(spinners[0]);
  Step(3);
  EXPECT_EQ(facing(spinners[0]), nearFacing);
  // A cull distance for the coins' layer counts in place of the far plane.
  std::vector<float> cull(32, 0.0f);
  cull[static_cast<size_t>(spinners[2]->gameObject()->Layer())] = 150;
  cam->SetLayerCullDistances(cull);
  Vector3 farFacing = facing(spinners[2]);
  Step(3);
  EXPECT_EQ(facing(spinners[2]), farFacing) << "200 ahead, past a cull distance of 150";
  // Without a camera every coin turns.
  engine::Destroy(camGo);
  Step(2);
  for (PickupRotate* p : spinners)
    EXPECT_LT(Vector3::Distance(facing(p), clockFacing(p)), 1e-4f) << p->Name();
}

// Coins the runner has left behind leave the turning list (the frame's loop shrinks to those
// ahead); should the runner come back behind them they return to it.
TEST_F(CoinPoolTest, CoinsTheRunnerHasPassedLeaveTheTurningUntilItIsBehindThemAgain) {
  GameObject* runnerGo = GameObject::Create("Runner");
  ASSERT_TRUE(runnerGo->AddComponent<Character>());
  CoinPool* pool = Pool();
  std::vector<PickupRotate*> coins;
  for (float z : {-200.0f, -30.0f, 80.0f}) {
    TrackObject* coin = pool->GetCoin("test");
    coin->transform()->SetPosition(Vector3(0, 0, z));
    coin->Activate();
    coins.push_back(coin->GetComponent<PickupRotate>());
  }
  auto listed = [&](PickupRotate* p) {
    for (const auto& r : pool->activeRotatePickups)
      if (r.Get() == p) return true;
    return false;
  };
  Step();
  EXPECT_FALSE(listed(coins[0])) << "200 behind: passed";
  EXPECT_TRUE(listed(coins[1])) << "30 behind: the camera may still see it";
  EXPECT_TRUE(listed(coins[2]));
  EXPECT_EQ(pool->passedRotatePickups.size(), 1u);
  Vector3 still = coins[0]->target->LocalRotation() * Vector3::Forward();
  Step(5);
  EXPECT_EQ(coins[0]->target->LocalRotation() * Vector3::Forward(), still);
  // Back behind it (a revive at an earlier check point): it turns again within a few frames.
  runnerGo->transform()->SetPosition(Vector3(0, 0, -400));
  Step(3);
  EXPECT_TRUE(listed(coins[0]));
  EXPECT_TRUE(pool->passedRotatePickups.empty());
  EXPECT_NE(coins[0]->target->LocalRotation() * Vector3::Forward(), still);
  // A passed coin given back to the pool leaves both lists.
  runnerGo->transform()->SetPosition(Vector3(0, 0, 0));
  Step();
  ASSERT_EQ(pool->passedRotatePickups.size(), 1u);
  TrackObject* passed = coins[0]->GetComponent<TrackObject>();
  passed->Deactivate();
  EXPECT_TRUE(pool->passedRotatePickups.empty());
  EXPECT_FALSE(listed(coins[0]));
}

TEST_F(CoinPoolTest, LineCountsAndTheirReturn) {
  struct Case {
    float length, spacing;
    int coins;
  };
  const Case cases[] = {{100, 15, 7}, {0, 15, 0},  {-5, 15, 0}, {15, 15, 1},
                        {16, 15, 2},  {45, 15, 3}, {30, 0, 1}};
  for (const Case& k : cases) {
    auto* line = Placement<CoinLine>("line", Vector3(20, 0, 50));
    line->length = k.length;
    line->coinSpacing = k.spacing;
    Lay(line);
    ASSERT_EQ(static_cast<int>(line->activeCoins.size()), k.coins) << k.length << "/" << k.spacing;
    for (int i = 0; i < k.coins; ++i) {
      engine::Transform* t = line->activeCoins[static_cast<size_t>(i)]->transform();
      EXPECT_EQ(t->Parent(), line->transform());
      EXPECT_NEAR(t->Position().z, 50 + i * k.spacing, 1e-3);
      EXPECT_TRUE(t->GetComponent<Coin>()->canPickup) << "activated";
    }
    EXPECT_EQ(Pool()->numberOfActiveCoins, k.coins);
    Recycle(line);
    EXPECT_TRUE(line->activeCoins.empty());
    EXPECT_EQ(Pool()->numberOfActiveCoins, 0);
    engine::Destroy(line->gameObject());
    Step();
  }
}

TEST_F(CoinPoolTest, PlaceholderHoldsOneCoinAndTheLineManagerIsEmptyInPlay) {
  auto* spot = Placement<CoinPlaceholder>("spot", Vector3(0, 3, 40));
  Lay(spot);
  ASSERT_TRUE(spot->coin);
  EXPECT_EQ(spot->coin->transform()->Position(), Vector3(0, 3, 40));
  Recycle(spot);
  EXPECT_FALSE(spot->coin);
  Recycle(spot);  // a second recycle has nothing to give back
  EXPECT_EQ(Pool()->numberOfActiveCoins, 0);
  EXPECT_EQ(Pool()->coins.size(), 1u);

  // Nothing registers lines in play: toggling and clearing change nothing.
  auto* line = Placement<CoinLine>("line");
  Lay(line);
  CoinLineManager* m = CoinLineManager::Instance();
  ASSERT_TRUE(m);
  m->ToggleLines(false);
  m->ClearTopLevelLines();
  EXPECT_EQ(line->activeCoins.size(), 7u);
  EXPECT_TRUE(line->activeCoins[0]->GetComponent<Coin>()->meshrenderers[0]->enabled());
  // A registered high line is shown and handed back when the flight clears the high lines.
  m->AddLine(line);
  m->ToggleLines(false);
  EXPECT_FALSE(line->activeCoins[0]->GetComponent<Coin>()->meshrenderers[0]->enabled());
  RunHooks::Instance().clearTopLevelLines();
  EXPECT_TRUE(line->activeCoins.empty());
  EXPECT_TRUE(m->topLevelPlaced.empty());
  EXPECT_EQ(Pool()->numberOfActiveCoins, 0);
}

TEST_F(CoinPoolTest, BoundJumpArcLeavesThePickupRowFree) {
  for (int freeRow : {-1, 3, 7, 10, 11}) {
    auto* arc = Placement<BoundJumpCoins>("bound");
    arc->randomPickupPosition = freeRow;
    Lay(arc);
    bool inside = freeRow >= 3 && freeRow <= 10;
    ASSERT_EQ(arc->activeobjs.size(), inside ? 7u : 8u) << freeRow;
    for (const auto& c : arc->activeobjs) {
      float z = c->transform()->LocalPosition().z;
      EXPECT_GT(std::abs(z - freeRow / 18.0f * 400), 1) << "row " << freeRow << " is left free";
    }
    // Rows 3 to 10 of 18, on a parabola of height 70 over 400 units.
    float t = (freeRow == 3 ? 4 : 3) / 18.0f;
    EXPECT_NEAR(arc->activeobjs[0]->transform()->LocalPosition().y, 4 * t * (1 - t) * 70, 1e-3);
    EXPECT_EQ(BoundJumpCoinManager::Instance()->topLevelPlaced.size(), 1u);
    Recycle(arc);
    EXPECT_TRUE(arc->activeobjs.empty());
    EXPECT_TRUE(BoundJumpCoinManager::Instance()->topLevelPlaced.empty());
    engine::Destroy(arc->gameObject());
    Step();
  }
}

TEST_F(CoinPoolTest, CoinMelodyClimbsOffTheGroundAndStartsOverOnIt) {
  GameObject* go = GameObject::Create("particles");
  auto* pp = go->AddComponent<PickupParticles>();
  auto semis = [](float pitch) { return std::round(12 * std::log2(pitch * 2)); };
  // Coins off the ground climb a semitone each, from 13 up to 28, where they stay.
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(semis(pp->CoinPitch(5)), 12 + std::min(i, 16)) << i;
  struct Case {
    float y;
    bool ground;
  };
  const Case heights[] = {{0, true},     {0.09f, true},  {8.8f, true},   {10, true},
                          {9.96f, true}, {29, true},     {35.04f, true}, {0.1f, false},
                          {8.7f, false}, {10.1f, false}, {50, false}};
  for (const Case& h : heights) {
    pp->coinStairway = 5;
    float pitch = pp->CoinPitch(h.y);
    if (h.ground) {
      EXPECT_FLOAT_EQ(pitch, 1.0f) << h.y;
      EXPECT_EQ(pp->coinStairway, 0) << h.y;
    } else {
      EXPECT_EQ(semis(pitch), 18) << h.y;
    }
  }
  // High in the air: the step starts over, the flight count rises; a coin at 50 resets it.
  pp->coinStairway = 7;
  pp->CoinPitch(100);
  pp->CoinPitch(100);
  EXPECT_EQ(pp->coinStairway, 0);
  EXPECT_EQ(pp->flyCount, 2);
  EXPECT_EQ(semis(pp->CoinPitch(50)), 13);
  EXPECT_EQ(pp->flyCount, 0);
  EXPECT_EQ(semis(pp->CoinPitch(10)), 12);
  EXPECT_EQ(semis(pp->CoinPitch(20)), 13) << "the next coin off the ground plays step 1 again";
}

// ---------------------------------------------------------------- with the run's scene

class CoinRunTest : public run_test::SharedRun<EnvType::Forest> {
 protected:
  void TearDown() override {
    for (engine::Ref<GameObject>& g : made_)
      if (g) engine::Destroy(g.Get());
    made_.clear();
    run_test::SharedRun<EnvType::Forest>::TearDown();
  }
  template <class T>
  T* Make(const std::string& name, Vector3 at = {}) {
    T* t = Placement<T>(name, at);
    made_.emplace_back(t->gameObject());
    return t;
  }
  std::vector<engine::Ref<GameObject>> made_;
};

TEST_F(CoinRunTest, JumpArcSpreadsItsCoinsOverTheJumpAndSubscribesOnce) {
  auto* arc = Make<CoinJumpCurve>("arc", Vector3(0, 0, 500));
  const float speed = game->currentLevelSpeed;
  const float length = character->JumpLength(speed, character->jumpHeightNormal);
  ASSERT_GT(length, 0);
  arc->coinSpacing = length / 4.5f;
  const size_t before = game->OnSpeedChanged.Count();
  Lay(arc);
  ASSERT_EQ(arc->coins.size(), 5u);
  EXPECT_EQ(game->OnSpeedChanged.Count(), before + 1);
  // The top of the arc is the jump's height.
  EXPECT_NEAR(arc->CalcJumpCurve(0.5f).y, character->jumpHeightNormal, 1e-3);
  EXPECT_NEAR(arc->CalcJumpCurve(1).z, 500 + length, 1e-2);

  // A speed change spreads the coins over ratios 0, 0.25, ..., 1 at the new speed.
  const float faster = speed * 2;
  game->OnSpeedChanged(faster);
  for (int i = 0; i < 5; ++i) {
    Vector3 want = arc->CalcJumpCurve(i / 4.0f, faster);
    EXPECT_LT(Vector3::Distance(arc->coins[static_cast<size_t>(i)]->transform()->Position(), want),
              1e-2)
        << i;
  }

  // Activated twice: the message, a second set of coins, still one subscription.
  Lay(arc);
  EXPECT_EQ(arc->coins.size(), 10u);
  EXPECT_EQ(arc->activation, 2);
  EXPECT_EQ(game->OnSpeedChanged.Count(), before + 1);
  bool said = false;
  for (const engine::LogEntry& e : log->Entries())
    said |= e.message.rfind("CoinJumpCurve has been activate twice. ", 0) == 0 &&
            e.message.find("arc") != std::string::npos;
  EXPECT_TRUE(said);
  // One recycle leaves no handler behind and every coin back in the pool.
  CoinPool* pool = CoinPool::Instance();
  int lent = pool->numberOfActiveCoins;
  Recycle(arc);
  EXPECT_EQ(game->OnSpeedChanged.Count(), before);
  EXPECT_EQ(pool->numberOfActiveCoins, lent - 10);
  EXPECT_EQ(arc->activation, 1);
  // A recycle of an arc never laid does not go below zero.
  Recycle(arc);
  Recycle(arc);
  EXPECT_EQ(arc->activation, 0);
}

TEST_F(CoinRunTest, ASingleCoinOnAnArcStaysWhereItIs) {
  auto* arc = Make<CoinJumpCurve>("arc1", Vector3(0, 0, 300));
  arc->coinSpacing = 1e6f;
  Lay(arc);
  ASSERT_EQ(arc->coins.size(), 1u);
  Vector3 at = arc->coins[0]->transform()->Position();
  game->OnSpeedChanged(game->currentLevelSpeed * 3);
  Vector3 now = arc->coins[0]->transform()->Position();
  EXPECT_TRUE(std::isfinite(now.x) && std::isfinite(now.y) && std::isfinite(now.z));
  EXPECT_EQ(now, at);
  Recycle(arc);
}

TEST_F(CoinRunTest, FlightTrailLaysOneCoinAFrameAndReleaseKeepsTheRestComing) {
  RunHooks& hooks = RunHooks::Instance();
  ASSERT_TRUE(hooks.spawnFlightCoins);
  InAirCoinsManager* m = InAirCoinsManager::Instance();
  ASSERT_TRUE(m);
  m->laneStep = [] { return 1; };
  CoinPool* pool = CoinPool::Instance();
  const int lent = pool->numberOfActiveCoins;
  // 300 units at 30 apart: ten coins, the first at once, then one each frame.
  hooks.spawnFlightCoins(1000, 300, 80);
  EXPECT_EQ(m->coins.size(), 1u);
  for (size_t n = 2; n <= 10; ++n) {
    Step();
    EXPECT_EQ(m->coins.size(), n);
  }
  Step(3);
  EXPECT_EQ(m->coins.size(), 10u);
  // Each at its distance along the track, raised by the height, easing from lane to lane.
  TrackController* tc = TrackController::Instance();
  for (size_t i = 0; i < 10; ++i) {
    float z = 1000 + 30.0f * static_cast<float>(i);
    Vector3 at = m->coins[i]->transform()->Position();
    EXPECT_NEAR(at.y, tc->GetPosition(m->curve.Evaluate(z), z).y + 80, 1e-2);
  }
  EXPECT_NEAR(m->curve.Evaluate(1000), tc->GetTrackX(1), 1e-3) << "starts in the middle lane";
  EXPECT_NEAR(m->curve.Evaluate(1000 + 60 + 60), tc->GetTrackX(2), 1e-3) << "then moves right";
  hooks.releaseFlightCoins();
  EXPECT_TRUE(m->coins.empty());
  EXPECT_EQ(pool->numberOfActiveCoins, lent);

  // A release while the trail is being laid returns what was laid; the rest still appears.
  hooks.spawnFlightCoins(2000, 150, 80);
  Step(2);
  ASSERT_EQ(m->coins.size(), 3u);
  hooks.releaseFlightCoins();
  EXPECT_TRUE(m->coins.empty());
  Step(5);
  EXPECT_EQ(m->coins.size(), 2u);
  m->ReleaseCoins();
  m->laneStep = nullptr;
}

TEST_F(CoinRunTest, CollectCountsValueOnceAndTheLaneAndHidesTheCoin) {
  auto* spot = Make<CoinPlaceholder>("spot", Vector3(0, 0, 700));
  GameStats& stats = GameStats::Instance();
  PickupParticles* pp = character->GetComponentInChildren<PickupParticles>(true);
  ASSERT_TRUE(pp);
  for (bool isDouble : {false, true}) {
    Lay(spot);
    Coin* coin = spot->coin->GetComponent<Coin>();
    ASSERT_TRUE(coin);
    coin->SetCoin(isDouble ? 99 : 0);
    // Doubles come only past the CoinIntensive distance; the runner stands near the start.
    EXPECT_FALSE(coin->isDouble);
    coin->isDouble = isDouble;
    int coins = stats.coins(), lane = stats.coinsCollectedOnCenterTrack() +
                                      stats.coinsCollectedOnLeftTrack() +
                                      stats.coinsCollectedOnRightTrack();
    int num = stats.CoinNum;
    coin->NotifyPickup(pp);
    EXPECT_EQ(stats.coins(), coins + (isDouble ? 2 : 1));
    EXPECT_EQ(stats.coinsCollectedOnCenterTrack() + stats.coinsCollectedOnLeftTrack() +
                  stats.coinsCollectedOnRightTrack(),
              lane + 1);
    EXPECT_EQ(stats.CoinNum, num + 1);
    EXPECT_FALSE(coin->canPickup);
    EXPECT_FALSE(coin->meshrenderers[0]->enabled());
    EXPECT_TRUE(coin->pickupCollider->enabled()) << "a coin keeps its collider";
    coin->NotifyPickup(pp);
    EXPECT_EQ(stats.coins(), coins + (isDouble ? 2 : 1)) << "a second touch changes nothing";
    Recycle(spot);
  }
}

// The shipped runner flashes on a power-up: the flash shows, grows along its scale curve and
// fades, then hides; a coin sets off the sparkle.
TEST_F(CoinRunTest, PowerUpFlashGrowsFadesAndHidesAndACoinSparkles) {
  PickupParticles* pp = character->GetComponentInChildren<PickupParticles>(true);
  ASSERT_TRUE(pp);
  engine::Transform* flash = pp->powerupEffect.target.Get();
  ASSERT_TRUE(flash) << "the runner's template has a power-up flash";
  auto* r = flash->gameObject()->GetComponent<engine::Renderer>();
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->enabled()) << "hidden until a power-up";
  const float duration = pp->powerupEffect.duration;
  const int frames = static_cast<int>(std::ceil(duration * 60));
  ASSERT_GE(frames, 4) << "long enough to be seen";
  pp->PickedupPowerUp();
  Step(frames / 2);
  EXPECT_TRUE(r->enabled());
  float mid = flash->LocalScale().x;
  Step(1);
  EXPECT_GT(flash->LocalScale().x, mid) << "the flash grows";
  EXPECT_LT(r->sharedMaterial()->GetColor("_MainColor").r, 0.9f) << "and fades";
  Step(frames);
  EXPECT_FALSE(r->enabled()) << "hidden once over";
  // A second power-up mid-flash restarts it; it still ends hidden.
  pp->PickedupPowerUp();
  Step(2);
  pp->PickedupPowerUp();
  Step(frames + 2);
  EXPECT_FALSE(r->enabled());

  engine::ParticleSystem* sparkle = pp->coinPs.Get();
  ASSERT_TRUE(sparkle) << "the runner's template has a coin sparkle";
  auto* spot = Make<CoinPlaceholder>("spot", Vector3(0, 0, 700));
  Lay(spot);
  spot->coin->GetComponent<Coin>()->NotifyPickup(pp);
  EXPECT_TRUE(sparkle->isPlaying());
  Recycle(spot);
}

TEST_F(CoinRunTest, MagnetPullTakesTheDistanceOverThePullSpeedThenCollects) {
  Running();
  auto* spot =
      Make<CoinPlaceholder>("spot", character->transform()->Position() + Vector3(0, 0, 100));
  Lay(spot);
  Coin* coin = spot->coin->GetComponent<Coin>();
  GameStats& stats = GameStats::Instance();
  const int coins = stats.coins(), pulled = stats.coinsCoinMagnet();
  CoinMagnet& magnet = CoinMagnet::Instance();
  const float seconds = 100 / (magnet.pullSpeed * game->NormalizedGameSpeed());
  const int frames = static_cast<int>(std::ceil(seconds * 60));
  ASSERT_GT(frames, 4);
  magnet.CoinTriggerHit(*coin->pickupCollider.Get());
  EXPECT_FALSE(coin->pickupCollider->enabled()) << "pulled once";
  Step(frames - 3);
  EXPECT_EQ(stats.coins(), coins) << "still on its way";
  EXPECT_TRUE(coin->canPickup);
  Step(5);
  EXPECT_EQ(stats.coins(), coins + (coin->isDouble ? 2 : 1));
  EXPECT_EQ(stats.coinsCoinMagnet(), pulled + 1);
  // The next lending of the coin makes it whole again.
  Recycle(spot);
  Lay(spot);
  EXPECT_TRUE(spot->coin->GetComponent<Coin>()->pickupCollider->enabled());
  Recycle(spot);
}

}  // namespace
