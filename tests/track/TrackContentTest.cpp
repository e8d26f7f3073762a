// The shipped content: the piece type table, the environment records and the two environment
// scenes load without a complaint and hold every kind of piece the rules use.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Scene.h"
#include "src/profile/Upgrades.h"
#include "src/track/BaseO.h"
#include "src/track/TunnelActivator.h"
#include "tests/track/TrackSoak.h"
#include "tests/track/TrackTestBase.h"

using T = TrackPieceType;

namespace {

class TrackContentTest : public testing_support::WorldFixture {};

TEST_F(TrackContentTest, ShippedTypeTable) {
  ASSERT_TRUE(TrackDatas::LoadTrackPieceTypeData());
  const auto* table = TrackDatas::pieceDefinesMap();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->size(), 16u);
  for (const auto& [type, def] : *table) EXPECT_EQ(def.pieceType, type);
  ASSERT_TRUE(TrackDatas::FindDefineByType(T::Tutorial));
  EXPECT_FALSE(TrackDatas::FindDefineByType(T::Chest)->isNormal);  // only the chest rule lays it
  EXPECT_EQ(TrackDatas::FindDefineByType(T::ZStaight)->probability, 12);
  EXPECT_EQ(log->Errors(), 0);
}

class EnvironmentSceneTest : public testing_support::WorldFixture,
                             public ::testing::WithParamInterface<EnvType> {};

// One scene load serves both checks: it is the slow part.
TEST_P(EnvironmentSceneTest, LoadsCleanlyAndRuns200000UnitsWithEveryRule) {
  ASSERT_TRUE(TrackDatas::LoadTrackPieceTypeData());
  // The pieces' power-up spawn points read the upgrade table.
  ASSERT_TRUE(Upgrades::LoadFile());
  track_kit::Kit kit;
  kit.CreateController();
  TrackController* tc = kit.controller;
  tc->firstEnvType = GetParam();
  std::string name = engine::EnumName(GetParam());
  ASSERT_TRUE(engine::SceneManager::LoadScene(name));
  EXPECT_EQ(log->Errors(), 0);
  ASSERT_EQ(tc->trackDict.size(), 1u);
  Track* track = tc->trackDict.begin()->second.Get();
  ASSERT_TRUE(track);
  EXPECT_EQ(track->envType, GetParam());
  EXPECT_FLOAT_EQ(track->trackSpacing, 20);
  EXPECT_EQ(track->numberOfTracks, 3);
  ASSERT_GE(track->subEnvs.size(), 3u);
  Environment* env = track->GetEnvironment();
  ASSERT_TRUE(env);
  EXPECT_EQ(env->envType, GetParam());
  EXPECT_EQ(env->sceneName, name);

  auto pieces = track->AllPieces();
  EXPECT_GE(pieces.size(), 60u);
  // About 100 pieces of track with the ride chains, and in each sub-environment the flight
  // pieces of the longest flight (34) with two landings.
  EXPECT_LE(pieces.size(), 240u);
  std::map<T, int> byType;
  std::set<int> subs;
  std::set<int> targets;
  int forced = 0, alwaysTurn = 0, portals = 0;
  for (TrackPiece* p : pieces) {
    ++byType[p->trackPieceType];
    subs.insert(p->subscene);
    // Parked, but for the run's root, which the first intro's registration asked for.
    if (p != kit.root.Get()) {
      EXPECT_LE(p->transform()->Position().y, -500) << p->gameObject()->Name();
    }
    EXPECT_TRUE(p->define) << p->gameObject()->Name();
    EXPECT_GT(p->EstimateLength, 0);
    if (p->forceNextTrack) ++forced;
    if (p->IsalwaysTurn) ++alwaysTurn;
    if (p->IsSubEnvEndToStart() && p->subscene == 0) targets.insert(p->nextSubEnv);
    if (p->IsEnvironmentEndToStart()) {
      ++portals;
      EXPECT_EQ(p->nextEnvType, GetParam()) << "a portal leads into the loaded environment";
    }
    // A piece that lists check points (the turns and junctions among them) carries them as
    // components, which its laying gathers; but a piece whose tunnel lane moves its first mark
    // keeps only its own list, which components would redraw over the move.
    if (p->GetComponentInChildren<TunnelActivator>(true)) {
      EXPECT_FALSE(p->CheckPoints.empty()) << p->gameObject()->Name();
      EXPECT_TRUE(p->points.empty()) << p->gameObject()->Name();
    } else if (!p->CheckPoints.empty() || p->IsSquare() || p->trackPieceType == T::ZJunction) {
      EXPECT_FALSE(p->points.empty()) << p->gameObject()->Name();
    }
    // Every behaviour below the piece has its relay in the data, so the piece knows it.
    for (BaseO* b : p->GetComponentsInChildren<BaseO>(true))
      EXPECT_TRUE(b->GetComponent<TrackObject>()) << b->gameObject()->Name();
  }
  for (int v = 0; v < kTrackPieceTypeCount; ++v)
    EXPECT_GT(byType[static_cast<T>(v)], 0) << engine::EnumName(static_cast<T>(v));
  EXPECT_EQ(subs, (std::set<int>{0, 1, 2}));
  EXPECT_EQ(targets, (std::set<int>{1, 2}));
  EXPECT_GE(forced, 3);
  EXPECT_GE(alwaysTurn, 2);
  EXPECT_EQ(portals, 1);
  EXPECT_GE(byType[T::Jetpack], 6);

  // A short first run with the tutorial, then 200,000 units.
  kit.track = track;
  TrackHooks& hooks = TrackHooks::Instance();
  int step = 0;
  hooks.tutorialStep = [&step] { return step; };
  hooks.forceNextEnvType = [] { return static_cast<int>(EnvType::None); };
  track_kit::Soak soak(kit, [this] { Step(); });
  soak.StartRun();
  ASSERT_TRUE(soak.Run(3000, 20));
  EXPECT_TRUE(tc->IsRunningOnTutorialTrack());
  soak.EndRun();
  step = 1;
  tc->SetIsRunningOnTutorialTrack(false);
  soak.StartRun();
  ASSERT_TRUE(soak.Run(200000, 40)) << "the track ran out at " << soak.follower().z;
  EXPECT_EQ(log->Errors(), 0);
  EXPECT_EQ(log->Warnings(), 0);
  for (const char* rule : {"curved left",
                           "curved right",
                           "square left",
                           "square right",
                           "junction",
                           "square junction",
                           "second branch",
                           "slope",
                           "sub-environment transition",
                           "into sub-environment 1",
                           "into sub-environment 2",
                           "into sub-environment 0",
                           "portal",
                           "environment switch",
                           "chest",
                           "forced successor",
                           "always-turn start",
                           "flight",
                           "flight piece",
                           "landing",
                           "tutorial",
                           "intro"})
    EXPECT_GT(soak.counts[rule], 0) << rule;
  for (const auto& [rule, n] : soak.counts) std::printf("  %-28s %d\n", rule.c_str(), n);
  std::printf("  pieces laid %d, most in use %zu\n", soak.laid, soak.maxActive);
  // Pieces in use stay bounded, and everything else is back in the pool.
  EXPECT_LE(soak.maxActive, 40u);
  // The pieces left behind last finish their recycling over the next frames.
  for (int frame = 0; frame < 300 && tc->RecyclingPieces() > 0; ++frame) Step();
  EXPECT_EQ(tc->RecyclingPieces(), 0u);
  for (TrackPiece* p : track->AllPieces())
    if (!tc->IsLaid(p)) {
      EXPECT_LE(p->transform()->Position().y, -500) << p->gameObject()->Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EnvironmentSceneTest,
                         ::testing::Values(EnvType::Forest, EnvType::Mine),
                         [](const auto& info) { return engine::EnumName(info.param); });

}  // namespace
