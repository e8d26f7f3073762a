// The generator: laying ahead and recycling behind, junction branches, chests, flights, the
// tutorial, pending post-pieces, environment switches and the track registry.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "src/track/TrackPieceConnectionMode.h"
#include "src/track/TrackPieceController.h"
#include "tests/track/TrackTestBase.h"

using engine::Vector3;
using T = TrackPieceType;
using Mode = TrackPieceConnectionMode;

namespace {

// Builds small tracks from named pieces and checks what the generator lays on them. Some tests let
// a ScriptedFollower run along the track for many frames, which lays and recycles as in a game;
// others call Restart(), InitTrackRoot() and AttachRandomPiece() themselves to look at a single
// laying step. The order matters: table edits come before the pieces, the pieces before
// EndTrack(), and that before a run starts. TrackHooks stands in for the rest of the game, and the
// controller keeps chest, flight and environment state between calls.
class TrackGeneratorTest : public TrackTestBase {
 protected:
  // Changes rows of the type table before any piece copies its definition.
  void EditTable(const std::function<void(nlohmann::ordered_json&)>& edit) {
    auto j = nlohmann::ordered_json::parse(TrackDatas::TrackPieceTypeDataText());
    edit(j);
    ASSERT_TRUE(TrackDatas::LoadTrackPieceTypeDataText(j.dump()));
  }
  // Starts from the row in the loaded table, not from j, so a second SetRow() for the same type
  // within one edit would drop the first one's changes. The record goes in as a string, the form
  // the loader expects.
  static void SetRow(nlohmann::ordered_json& j, T type,
                     const std::function<void(PieceTypeDefine&)>& f) {
    PieceTypeDefine d = *TrackDatas::FindDefineByType(type);
    f(d);
    j[engine::EnumName(type)] = d.ToJson();
  }

  // Intro plus n straights of the length.
  void BuildStraights(int n, float length = 100, const Environment& env = OpenEnv()) {
    // Matches the environment of the track begun on the next line. The track is left open so that
    // a test can add its own pieces; the caller must call kit.EndTrack().
    kit.controller->firstEnvType = EnvType::Rock;
    kit.BeginTrack(EnvType::Rock, env, {OpenSub()});
    kit.Piece("intro", T::Intro, 100);
    for (int i = 0; i < n; ++i) kit.Piece("s" + std::to_string(i), T::ZStaight, length);
  }

  // Run distance laid from the start of the runner's piece, and the pieces on the way.
  static std::pair<float, int> Ahead(TrackPiece* from) {
    // Counts the whole length of the first piece, including what the runner has already covered.
    // At a junction it follows the branch the run has taken, so the other branch adds nothing.
    float d = 0;
    int n = 0;
    for (TrackPiece* p = from; p; p = p->UseAlternaterGeneratedPath
                                          ? p->Alternate_NextTrackPiece.Get()
                                          : p->NextTrackPiece.Get()) {
      d += p->EstimateLength;
      ++n;
    }
    return {d, n};
  }
};

TEST_F(TrackGeneratorTest, LaysAheadAndRecyclesBehind) {
  BuildStraights(40);
  kit.EndTrack();
  track_kit::ScriptedFollower f(kit.controller);
  f.StartRun(kit);
  TrackPiece* root = kit.root.Get();
  ASSERT_TRUE(root);
  EXPECT_EQ(kit.controller->ActiveTrackPieces().front().Get(), root);
  std::set<TrackPiece*> everLaid;
  // 1200 frames of 5 units make 6000, but the intro and 40 straights are only 4100 units long, so
  // the run can't finish unless recycled pieces are laid again.
  for (int frame = 0; frame < 1200; ++frame) {
    ASSERT_TRUE(f.Advance(5));
    auto [ahead, count] = Ahead(f.piece());
    ASSERT_GE(count, 3);
    ASSERT_GE(ahead, kit.controller->AheadDistance);
    // lastZ is the run distance at a piece's end, so taking off the length gives its start. Pieces
    // may stay laid until they end more than 2000 units behind that.
    float start = f.piece()->lastZ - f.piece()->EstimateLength;
    for (const auto& p : kit.controller->ActiveTrackPieces()) {
      everLaid.insert(p.Get());
      ASSERT_GE(p->lastZ, start - 2000) << "left unrecycled far behind";
    }
  }
  EXPECT_NEAR(f.z, 6000, 50);
  // Recycled pieces are parked out of the way and may come again; the root went like the rest.
  // Recycling goes on over the frames after a piece leaves the track.
  EXPECT_FALSE(kit.controller->IsLaid(root));
  for (int frame = 0; frame < 200 && kit.controller->RecyclingPieces() > 0; ++frame) Step();
  EXPECT_EQ(kit.controller->RecyclingPieces(), 0u);
  EXPECT_FLOAT_EQ(root->transform()->Position().y, -100000);
  EXPECT_GT(everLaid.size(), 30u);
  // With pieces of 100 units, up to 21 can end within the 2000 units behind, which leaves 11 for
  // the runner's piece and those ahead.
  EXPECT_LE(kit.controller->ActiveTrackPieces().size(), 32u);
  EXPECT_EQ(log->Errors(), 0);
  EXPECT_EQ(log->Warnings(), 0);
}

TEST_F(TrackGeneratorTest, JunctionGetsBothBranchesAndNoChest) {
  Environment env = OpenEnv();
  // Opens the way for a junction right behind the root: no distance is asked between turns, and
  // the 100 units set on the root below exceed the 50 asked between junctions.
  env.MinDistanceBetweenTurns = 0;
  env.MinDistanceBetweenJunctions = 50;
  BuildStraights(4, 100, env);
  TrackPiece* junction = kit.Piece("junction", T::ZJunction, 100);
  kit.Piece("chest", T::Chest, 100);
  kit.EndTrack();
  // A chest is due from the very start, so its absence behind the junction comes from the rule and
  // not from the distance.
  kit.controller->chestZ = {0};
  kit.controller->Restart();
  kit.InitTrackRoot();
  TrackPiece* root = kit.root.Get();
  root->DistanceSinceLastJunction = 100;
  std::vector<T> queue;
  // The empty queue asks for no particular type. This one call lays the junction and the first
  // piece of both branches.
  Mode::AttachRandomPiece(root, false, queue, 0);
  ASSERT_EQ(root->NextTrackPiece.Get(), junction);
  TrackPiece* main = junction->NextTrackPiece.Get();
  TrackPiece* second = junction->Alternate_NextTrackPiece.Get();
  ASSERT_TRUE(main && second);
  EXPECT_EQ(main->trackPieceType, T::ZStaight);
  EXPECT_EQ(second->trackPieceType, T::ZStaight);
  EXPECT_EQ(main->lastTurntype, 1);
  EXPECT_EQ(second->lastTurntype, -1);
  // The count starts again at the junction: 100 is one piece's length, while a count carried on
  // from the root's 100 would be at least 200.
  EXPECT_EQ(main->DistanceSinceLastJunction, 100);
  // Second branch starts at the branch's end, facing right of the junction.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(second->transform()->EulerAngles().y, 90), 0, 1e-2);
  EXPECT_TRUE(kit.controller->canLayChest);  // no chest behind a junction
}

TEST_F(TrackGeneratorTest, ChestsAtTheirDistancesInEveryRun) {
  // As in the shipped table, chests come only from the chest rule.
  EditTable([](nlohmann::ordered_json& j) {
    SetRow(j, T::Chest, [](PieceTypeDefine& d) { d.isNormal = false; });
  });
  BuildStraights(40);
  kit.Piece("chest A", T::Chest, 100);
  kit.Piece("chest B", T::Chest, 100);
  kit.EndTrack();
  kit.controller->chestZ = {1000, 5000};
  track_kit::ScriptedFollower f(kit.controller);
  std::vector<float> chestAt;
  // Entering is where the chest's end distance is recorded. The index has to move on here, or the
  // chest at 5000 would not come due.
  f.onEnter = [&](TrackPiece* p) {
    if (p->IsChest()) {
      chestAt.push_back(p->lastZ);
      ++kit.controller->nextChestIndex;  // as the chest pickup does
    }
  };
  // The second run shows that the chest index and the permission to lay a chest are reset at a run
  // start; without that it would find no chests.
  for (int run = 0; run < 2; ++run) {
    chestAt.clear();
    f.StartRun(kit);
    for (int frame = 0; frame < 1300; ++frame) ASSERT_TRUE(f.Advance(5));
    ASSERT_EQ(chestAt.size(), 2u) << "run " << run;
    // Laid behind the first piece that ends at or beyond the distance.
    EXPECT_GE(chestAt[0], 1100);
    // The piece before the chest ends between 1000 and just under 1100, since pieces are 100 long;
    // the chest adds its own 100, so it ends between 1100 and 1200. The same sum gives 5100 to
    // 5200 for the second.
    EXPECT_LE(chestAt[0], 1200);
    EXPECT_GE(chestAt[1], 5100);
    EXPECT_LE(chestAt[1], 5200);
    kit.EndRun();
    // Ending a run doesn't give the permission back; Restart() does.
    EXPECT_FALSE(kit.controller->canLayChest);
  }
  EXPECT_EQ(log->Errors(), 0);
}

TEST_F(TrackGeneratorTest, MissedChestIsOfferedAgainOnceRecycled) {
  EditTable([](nlohmann::ordered_json& j) {
    SetRow(j, T::Chest, [](PieceTypeDefine& d) { d.isNormal = false; });
  });
  BuildStraights(40);
  kit.Piece("chest", T::Chest, 100);
  kit.EndTrack();
  kit.controller->chestZ = {500};
  track_kit::ScriptedFollower f(kit.controller);
  int chests = 0;
  f.onEnter = [&](TrackPiece* p) { chests += p->IsChest(); };
  f.StartRun(kit);
  // 8000 units in all. With the index left alone, 500 stays due, so chests end near 600, 3300 and
  // 6000; the bounds below leave room for one more or one fewer.
  for (int frame = 0; frame < 1600; ++frame) ASSERT_TRUE(f.Advance(5));
  // Never picked up: laid again after each recycling, about every 2000 + 700 units.
  EXPECT_GE(chests, 2);
  EXPECT_LE(chests, 4);
}

TEST_F(TrackGeneratorTest, FlightPiecesMeasureFromTheRunnersPiece) {
  BuildStraights(6);
  kit.Piece("fly", T::Jetpack, 180);
  kit.Piece("land", T::Jetpacklanding, 100);
  kit.EndTrack();
  track_kit::ScriptedFollower f(kit.controller);
  kit.controller->Restart();
  kit.InitTrackRoot();
  TrackPiece* root = kit.root.Get();
  f.ChooseNextTrackPiece(root);  // nothing laid ahead of it yet
  // The runner is placed 250 units before the root's end, and those 250 count towards the 900.
  // Three flight pieces of 180 reach only 790, so a fourth is queued: 250 + 4 * 180 = 970. The
  // landing piece is queued too but not counted.
  float laid = kit.controller->LayJetpackPieces(root->lastZ - 250, 900, false);
  EXPECT_FLOAT_EQ(laid, 970);
  std::vector<T> expected = {T::Jetpack, T::Jetpack, T::Jetpack, T::Jetpack, T::Jetpacklanding};
  EXPECT_EQ(kit.controller->QueueList, expected);
  EXPECT_EQ(kit.controller->FlyOnFirstTrackPiece.Get(), root);
  // The second measurement of the flight starts from the stored piece and clears it.
  laid = kit.controller->LayJetpackPieces(0, 0, false);
  EXPECT_FLOAT_EQ(laid, 250);
  EXPECT_FALSE(kit.controller->FlyOnFirstTrackPiece);
  // Laying the landing piece clears the markers of a flight.
  kit.controller->LayJetpackPieces(root->lastZ, 0, false);
  EXPECT_TRUE(kit.controller->FlyOnFirstTrackPiece);
  std::vector<T> queue = {T::Jetpacklanding};
  Mode::AttachRandomPiece(root, false, queue, 0);
  EXPECT_FALSE(kit.controller->FlyOnFirstTrackPiece);
  EXPECT_FLOAT_EQ(kit.controller->FlyOnCharacterZ, 0);
  // A run start clears a flight left half measured.
  kit.controller->LayJetpackPieces(10, 0, false);
  kit.controller->Restart();
  EXPECT_FALSE(kit.controller->FlyOnFirstTrackPiece);
}

TEST_F(TrackGeneratorTest, TutorialPieceRightAfterTheRoot) {
  BuildStraights(20);
  TrackPiece* tutorial = kit.Piece("tutorial", T::Tutorial, 300);
  // The second number is the distance from the start of the piece. At 160 units in, the last mark
  // passed is the one at 150, which is what GetLastCheckPoint() returns below as a run distance.
  tutorial->CheckPoints = {{1, 50}, {1, 150}};
  kit.EndTrack();
  struct Case {
    int step;
    bool forestDone;
    EnvType start;
    bool tutorial;
  } cases[] = {{0, true, EnvType::Rock, true},
               {1, false, EnvType::Rock, false},
               {1, true, EnvType::Rock, false}};
  std::vector<std::string> analytics;
  TrackHooks& h = TrackHooks::Instance();
  h.analyticsTrack = [&](const std::string& a, const std::string&, const std::string&) {
    analytics.push_back(a);
  };
  track_kit::ScriptedFollower f(kit.controller);
  for (const Case& c : cases) {
    h.tutorialStep = [c] { return c.step; };
    h.tutorialForest = [c] { return c.forestDone; };
    // Cleared by hand so that the value checked below comes from this case's own start and not
    // from the tutorial run before it.
    kit.controller->SetIsRunningOnTutorialTrack(false);
    f.StartRun(kit);
    TrackPiece* next = kit.root->NextTrackPiece.Get();
    ASSERT_TRUE(next);
    EXPECT_EQ(next == tutorial, c.tutorial) << "step " << c.step;
    EXPECT_EQ(kit.controller->IsRunningOnTutorialTrack(), c.tutorial);
    if (c.tutorial) {
      float start = tutorial->lastZ - tutorial->EstimateLength;
      EXPECT_FLOAT_EQ(kit.controller->GetLastCheckPoint(start + 160), start + 150);
    } else {
      log->Clear();
      // Without check points the answer is 0 and a log entry, so the log is emptied first to tie
      // the message to this call.
      EXPECT_FLOAT_EQ(kit.controller->GetLastCheckPoint(0), 0);
      EXPECT_TRUE(log->Contains("No checkpoints in track"));
    }
    kit.EndRun();
  }
  // One entry for three starts: only the case that lays the tutorial piece reports a beginning.
  EXPECT_EQ(analytics, std::vector<std::string>{"Constants.ACTION_TUTORIAL_BEGIN"});
}

TEST_F(TrackGeneratorTest, PendingPostPiecesAreLaidInOrderFirst) {
  EditTable([](nlohmann::ordered_json& j) {
    SetRow(j, T::ZSlope, [](PieceTypeDefine& d) {
      d.isNormal = false;
      d.TrackCategory = TrackPieceTypeCategory::kTrackPieceCategoryCompoundPieceStart;
      d.CompoundPieceMiddleType = T::Jetpack;
      d.CompoundPieceEndType = T::Jetpacklanding;
      // Equal bounds take the chance out of the number of middle pieces, so the chain can be
      // compared exactly.
      d.CompoundPieceMinMiddleCount = d.CompoundPieceMaxMiddleCount = 2;
    });
    SetRow(j, T::Chest, [](PieceTypeDefine& d) {
      d.isNormal = false;
      d.PostPieces = std::vector<T>{T::ZTurnRight};
      d.PrePieces = std::vector<T>{T::ZTurnLeft};
    });
  });
  BuildStraights(10);
  kit.Piece("start", T::ZSlope, 100);
  // Two pieces of the middle type are needed because both are on the track at once.
  kit.Piece("mid 1", T::Jetpack, 100);
  kit.Piece("mid 2", T::Jetpack, 100);
  kit.Piece("end", T::Jetpacklanding, 100);
  kit.Piece("chest", T::Chest, 100);
  kit.Piece("before", T::ZTurnLeft, 100);
  kit.Piece("after", T::ZTurnRight, 100);
  kit.EndTrack();
  kit.controller->Restart();
  kit.InitTrackRoot();
  TrackPiece* p = kit.root.Get();
  std::vector<T> queue = {T::ZSlope};
  Mode::AttachRandomPiece(p, false, queue, 0);
  TrackPiece* start = p->NextTrackPiece.Get();
  ASSERT_TRUE(start);
  ASSERT_TRUE(start->PostPieces);
  // Laying the start piece only notes what it owes: two middles and the end. They are laid by the
  // next call, made from this piece.
  EXPECT_EQ(*start->PostPieces, (std::vector<T>{T::Jetpack, T::Jetpack, T::Jetpacklanding}));
  queue = {T::Chest};
  Mode::AttachRandomPiece(start, false, queue, 0);
  // The debt is cleared once it has been laid, or a later call from this piece would have it to
  // lay again.
  EXPECT_FALSE(start->PostPieces);
  std::vector<T> chain;
  for (TrackPiece* q = start->NextTrackPiece.Get(); q; q = q->NextTrackPiece.Get())
    chain.push_back(q->trackPieceType);
  // Middles and end, then the chest's pre-piece and the chest, which owes its post-piece.
  EXPECT_EQ(chain,
            (std::vector<T>{T::Jetpack, T::Jetpack, T::Jetpacklanding, T::ZTurnLeft, T::Chest}));
  // The walk ends at the chest, the piece from which laying would go on, so that is where the next
  // debt must be found.
  TrackPiece* last = start;
  while (last->NextTrackPiece) last = last->NextTrackPiece.Get();
  ASSERT_TRUE(last->PostPieces);
  EXPECT_EQ(*last->PostPieces, std::vector<T>{T::ZTurnRight});
}

TEST_F(TrackGeneratorTest, RunStartResetsWhatARunLeavesBehind) {
  BuildStraights(4);
  kit.EndTrack();
  TrackController* tc = kit.controller;
  TrackHooks& h = TrackHooks::Instance();
  // Starts as true so that only a call of the hook with false can change it. The fields below are
  // likewise set to values that Restart() has to overwrite.
  bool invincibleShown = true;
  h.setInvincibleShowChange = [&](bool on) { invincibleShown = on; };
  h.forceNextEnvType = [] { return -static_cast<int>(EnvType::Forest); };  // announced: negated
  h.amountOfLevel = [] { return 17; };
  tc->canLayChest = false;
  tc->nextChestIndex = 3;
  tc->showInvincibleRecursiveVisibility = true;
  tc->FlyOnFirstTrackPiece = Find("s0");
  tc->FlyOnCharacterZ = 90;
  // LastZ() hands out a reference to state that outlives a run, hence the need to reset it.
  Mode::LastZ() = 50000;
  tc->Restart();
  EXPECT_TRUE(tc->canLayChest);
  EXPECT_EQ(tc->nextChestIndex, 0);
  EXPECT_FALSE(tc->showInvincibleRecursiveVisibility);
  EXPECT_FALSE(invincibleShown);
  EXPECT_FALSE(tc->FlyOnFirstTrackPiece);
  EXPECT_FLOAT_EQ(tc->FlyOnCharacterZ, 0);
  EXPECT_FLOAT_EQ(Mode::LastZ(), 0);  // so every run spaces optional successors like the first
  EXPECT_EQ(tc->forceNextEnvType, EnvType::Forest);
  EXPECT_EQ(tc->taskSet, 17);
  EXPECT_TRUE(tc->firstTrackPiece);
  EXPECT_TRUE(tc->ActiveTrackPieces().empty());
  EXPECT_EQ(TrackPieceController::Instance().ActivePieceTypes, std::vector<T>{T::ZStaight});
}

TEST_F(TrackGeneratorTest, EnvironmentSwitchWithinARun) {
  BuildStraights(30);
  kit.EndTrack();
  track_kit::ScriptedFollower f(kit.controller);
  // -1 marks the hook as not called, so the 0 checked at the end must have come from the switch.
  int forcedWritten = -1;
  TrackHooks& h = TrackHooks::Instance();
  h.forceNextEnvType = [] { return static_cast<int>(EnvType::Rock); };
  h.setForceNextEnvType = [&](int v) { forcedWritten = v; };
  f.StartRun(kit);
  for (int i = 0; i < 100; ++i) ASSERT_TRUE(f.Advance(5));
  EXPECT_EQ(kit.controller->forceNextEnvType, EnvType::Rock);

  kit.controller->nextEnvType = EnvType::Snow;  // no such track
  log->Clear();
  // A switch to an environment without a track is logged and leaves the current one in place, so
  // the run can go on and the second switch below starts from the same state.
  kit.controller->ChangeToNextEnvironment(false);
  EXPECT_TRUE(log->Contains("Snow has not exit!!!"));
  EXPECT_EQ(kit.controller->CuurentEnvType(), EnvType::Rock);

  TrackPiece* c = f.piece();
  // Taken before the switch, because the switch takes this piece off the track and the new intro's
  // place is worked out from its end.
  Vector3 end = c->PathLocations.back()->Position();
  Vector3 forward = c->PathLocations.back()->Forward();
  float cLastZ = c->lastZ;
  std::set<TrackPiece*> before;
  for (const auto& p : kit.controller->ActiveTrackPieces()) before.insert(p.Get());
  kit.controller->nextEnvType = EnvType::Rock;
  kit.controller->ChangeToNextEnvironment(false);
  TrackPiece* intro = f.piece();
  ASSERT_TRUE(intro && intro->IsIntro());
  // The intro starts 180 units beyond the end of the runner's old piece, so its own end lies at
  // cLastZ + 180 + zSize. The same gap is applied in space along the old piece's end direction,
  // with the height set to 0.
  EXPECT_FLOAT_EQ(intro->lastZ, intro->zSize + cLastZ + 180);
  Vector3 expect(end.x + forward.x * 180, 0, end.z + forward.z * 180);
  EXPECT_NEAR(Vector3::Distance(intro->transform()->Position(), expect), 0, 1e-2);
  EXPECT_EQ(kit.controller->ActiveTrackPieces().front().Get(), intro);
  for (TrackPiece* p : before)
    if (p != intro) {
      EXPECT_FALSE(kit.controller->IsLaid(p));
    }
  EXPECT_EQ(forcedWritten, 0);
  EXPECT_EQ(kit.controller->forceNextEnvType, EnvType::None);
  // The run goes on from the new intro.
  for (int i = 0; i < 400; ++i) ASSERT_TRUE(f.Advance(5));
  EXPECT_GT(f.z, intro->lastZ);
}

}  // namespace
