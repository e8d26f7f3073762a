// The choice of the next type and of the piece: turn, junction, sub-environment, portal, weights,
// windows, forced successors, always-turn chains and the pool fall-backs.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "src/track/TrackPieceConnectionMode.h"
#include "src/track/TrackPieceController.h"
#include "tests/track/TrackTestBase.h"

using T = TrackPieceType;
using Mode = TrackPieceConnectionMode;

namespace {

class TrackRulesTest : public TrackTestBase {
 protected:
  // One piece of every normal type, plus the intro.
  void BuildFullPool(const Environment& env, const std::vector<SubEnv>& subs) {
    BuildTrack({{T::Intro, 100, 0},
                {T::ZStaight, 100, 0},
                {T::ZStaight, 100, 0},
                {T::ZTurnLeft, 100, 0},
                {T::ZTurnRight, 100, 0},
                {T::ZJunction, 100, 0},
                {T::ZSquareTurnLeft, 100, 0},
                {T::ZSquareTurnRight, 100, 0},
                {T::ZSquareJunction, 100, 0},
                {T::ZSlope, 100, 0},
                {T::SubEnvTransition, 100, 0},
                {T::SubEnvTransitionSlop, 100, 0},
                {T::EnvTransition, 100, 0},
                {T::Chest, 100, 0}},
               env, subs);
    kit.controller->Restart();
    prev = Find("ZStaight 1");
    prev->nextEnvType = EnvType::Rock;
    Find("EnvTransition 12")->nextEnvType = EnvType::Rock;
  }

  std::set<T> Candidates(int turn = 0) {
    std::vector<T> queue;
    Mode::MoveForward(prev, prev->lastZ, queue, turn);
    const auto& c = TrackPieceController::Instance().ActivePieceTypes;
    return {c.begin(), c.end()};
  }

  TrackPiece* prev = nullptr;
};

const std::set<T> kTurns = {T::ZTurnLeft, T::ZTurnRight, T::ZSquareTurnLeft, T::ZSquareTurnRight};
const std::set<T> kJunctions = {T::ZJunction, T::ZSquareJunction};
const std::set<T> kPlain = {T::ZStaight, T::ZSlope, T::Chest};

TEST_F(TrackRulesTest, TurnAndJunctionSpacing) {
  Environment env = OpenEnv();
  env.MinDistanceBetweenTurns = 200;
  env.MaxDistanceBetweenTurns = 1000;
  env.MinDistanceBetweenJunctions = 1500;
  BuildFullPool(env, {OpenSub()});
  struct Case {
    float dT, dJ;
    int turn;
    std::set<T> expected;
  } cases[] = {
      {199, 5000, 0, kPlain},      // too soon after a turn
      {200, 1501, 0, kJunctions},  // a junction is due
      {1000, 1500, 0, kTurns},     // a turn is due
      {500, 1500, 0,
       [] {
         auto s = kPlain;
         s.insert(kTurns.begin(), kTurns.end());
         return s;
       }()},
      {1000, 1500, 3, {T::ZTurnRight, T::ZSquareTurnRight}},  // three lefts in a row
      {1000, 1500, -3, {T::ZTurnLeft, T::ZSquareTurnLeft}},
      {1000, 1500, -2, kTurns},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dT " + std::to_string(c.dT) + " dJ " + std::to_string(c.dJ) + " turn " +
                 std::to_string(c.turn));
    prev->DistanceSinceLastTurn = c.dT;
    prev->DistanceSinceLastJunction = c.dJ;
    EXPECT_EQ(Candidates(c.turn), c.expected);
  }
  // No turns at all in an environment that forbids them.
  kit.track->GetEnvironment()->allowTurn = false;
  prev->DistanceSinceLastTurn = 5000;
  EXPECT_EQ(Candidates(), kPlain);
}

TEST_F(TrackRulesTest, SubEnvironmentWindowAndPortal) {
  Environment env = OpenEnv();
  env.MaxDistanceBetweenTurns = 1000;
  env.MinDistanceBetweenJunctions = 100000;
  env.minLength = 3000;
  env.maxIntervalLength = 6000;
  SubEnv main = OpenSub();
  main.minLength = 500;
  main.maxLength = 2000;
  main.allowEnvEnd = true;
  BuildFullPool(env, {main, OpenSub()});
  const std::set<T> kSubEnd = {T::SubEnvTransition, T::SubEnvTransitionSlop};
  struct Case {
    float dS, dEnv, dPortal, dT;
    std::set<T> expected;
  } cases[] = {
      {400, 0, 0, 0, kPlain},  // too early for anything
      {600,
       0,
       0,
       0,
       {T::ZStaight, T::ZSlope, T::Chest, T::SubEnvTransition,
        T::SubEnvTransitionSlop}},  // a transition may come
      {2001, 0, 0, 5000, kSubEnd},  // it must: no forced turn
      {0, 3001, 0, 0, {T::ZStaight, T::ZSlope, T::Chest, T::EnvTransition}},  // portal allowed
      {0, 3001, 6001, 0, {T::EnvTransition}},                                 // portal due
      {0, 3001, 6001, 1000, kTurns},                                          // a due turn wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("dS " + std::to_string(c.dS) + " dEnv " + std::to_string(c.dEnv) + " dPortal " +
                 std::to_string(c.dPortal));
    prev->DistanceSinceLastSubEnvChange = c.dS;
    prev->DistanceSinceLastEnvironmentChange = c.dEnv;
    prev->DistanceSinceLastPortalZ = c.dPortal;
    prev->DistanceSinceLastTurn = c.dT;
    prev->DistanceSinceLastJunction = 0;
    EXPECT_EQ(Candidates(), c.expected);
  }
  // A due junction holds the portal back.
  kit.track->GetEnvironment()->MinDistanceBetweenJunctions = 100;
  prev->DistanceSinceLastJunction = 200;
  prev->DistanceSinceLastTurn = 300;
  EXPECT_EQ(Candidates(), kJunctions);
  // The start-up's debug switch turns portals off.
  kit.track->GetEnvironment()->MinDistanceBetweenJunctions = 100000;
  TrackHooks::Instance().debugSwitch = [] { return true; };
  prev->DistanceSinceLastTurn = 0;
  EXPECT_EQ(Candidates(), kPlain);
}

TEST_F(TrackRulesTest, QueuedTypeFirstAndEmptyCandidates) {
  BuildFullPool(OpenEnv(), {OpenSub()});
  std::vector<T> queue = {T::Jetpack, T::Tutorial};
  EXPECT_EQ(Mode::MoveForward(prev, 0, queue, 0), T::Jetpack);
  EXPECT_EQ(queue, std::vector<T>{T::Tutorial});
  // A sub-environment that must end with no transition in the pool: no candidate at all.
  kit.track->TrackPieces.erase(T::SubEnvTransition);
  kit.track->TrackPieces.erase(T::SubEnvTransitionSlop);
  std::vector<T> none;
  kit.track->subEnvs.push_back(std::make_shared<SubEnv>());
  kit.track->subEnvs[0]->maxLength = 10;
  prev->DistanceSinceLastSubEnvChange = 11;
  log->Clear();
  EXPECT_EQ(Mode::MoveForward(prev, 1234.5f, none, 0), T::ZStaight);
  EXPECT_TRUE(log->Contains("Cannot Find a valid piece at distance 1234.5 in world"));
}

TEST_F(TrackRulesTest, WeightsDecayAndWindows) {
  BuildTrack(
      {{T::Intro, 100, 0}, {T::ZStaight, 100, 0}, {T::ZStaight, 100, 0}, {T::Jetpack, 100, 0}});
  kit.controller->Restart();
  TrackPiece* prevPiece = Find("ZStaight 1");
  TrackPiece* heavy = Find("ZStaight 2");
  TrackPiece* fly = Find("Jetpack 3");
  prevPiece->transform()->SetPosition(engine::Vector3(0, 0, 0));  // laid, so not a candidate
  heavy->probability = 12;
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(Mode::GetRandomTrackPieceByType(prevPiece, T::ZStaight, false), heavy);
  EXPECT_EQ(heavy->probability, 3);
  EXPECT_EQ(Mode::GetRandomTrackPieceByType(prevPiece, T::Jetpack, false), fly);
  EXPECT_EQ(fly->probability, 3);  // a weight of 1 rises to 3

  // Windows: a normal piece outside its window is never drawn; a non-normal one ignores it.
  prevPiece->DistanceSinceLastEnvironmentChange = 100;
  heavy->zMinimum = 500;
  fly->zMinimum = 500;
  EXPECT_EQ(Mode::GetRandomTrackPieceByType(prevPiece, T::ZStaight, false), nullptr);
  EXPECT_EQ(Mode::GetRandomTrackPieceByType(prevPiece, T::Jetpack, false), fly);
  heavy->zMinimum = 0;
  heavy->zMaximum = 50;
  EXPECT_EQ(Mode::GetRandomTrackPieceByType(prevPiece, T::ZStaight, false), nullptr);
  heavy->isNative = false;  // tested against the run distance instead
  prevPiece->lastZ = 20;
  EXPECT_EQ(Mode::GetRandomTrackPieceByType(prevPiece, T::ZStaight, false), heavy);
  heavy->zMaximum = 1e9f;
  heavy->probability = 0;
  EXPECT_EQ(Mode::GetRandomTrackPieceByType(prevPiece, T::ZStaight, false), nullptr);
}

TEST_F(TrackRulesTest, TypeWithoutFreePieceIsReplacedAndFallsBack) {
  BuildTrack(
      {{T::Intro, 100, 0}, {T::ZStaight, 100, 0}, {T::ZSlope, 100, 0}, {T::ZTurnLeft, 100, 0}});
  kit.controller->Restart();
  TrackPiece* prevPiece = Find("ZStaight 1");
  prevPiece->transform()->SetPosition(engine::Vector3(0, 0, 0));
  // The only left turn is laid: the draw moves on to another candidate type.
  Find("ZTurnLeft 3")->transform()->SetPosition(engine::Vector3(0, 0, 0));
  auto& tpc = TrackPieceController::Instance();
  tpc.ActivePieceTypes = {T::ZTurnLeft, T::ZSlope};
  EXPECT_EQ(Mode::GetRandomTrackPieceByType(prevPiece, T::ZTurnLeft, false), Find("ZSlope 2"));
  // A forced type without a free piece becomes a straight, then a slope, with a warning.
  log->Clear();
  TrackPiece* n = Mode::AttachPiece(prevPiece, T::Jetpack, false);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->trackPieceType, T::ZSlope);  // the only straight is the one laid
  EXPECT_EQ(log->Warnings(), 1);
  EXPECT_EQ(log->Errors(), 0);
  // Nothing free at all.
  EXPECT_EQ(Mode::AttachPiece(n, T::ZStaight, false), nullptr);
  EXPECT_TRUE(log->Contains("There is null Piece Attached: ZStaight"));
  // Every candidate type failing in one draw.
  tpc.ActivePieceTypes = {T::ZTurnLeft};
  tpc.Recalculate();
  EXPECT_EQ(Mode::GetRandomTrackPieceByType(prevPiece, T::ZTurnLeft, false), nullptr);
  EXPECT_TRUE(log->Contains("None of TrackPiece can be Selected."));
  // An empty weighted list is an invalid draw, not a crash.
  tpc.ActivePieceTypes.clear();
  tpc.Recalculate();
  EXPECT_EQ(tpc.GetRandomActive(), T::ZMaxx);
}

TEST_F(TrackRulesTest, ForcedSuccessors) {
  BuildTrack({{T::Intro, 100, 0},
              {T::ZStaight, 100, 0},
              {T::ZStaight, 100, 0},
              {T::ZTurnLeft, 100, 0},
              {T::ZStaight, 100, 0}});
  kit.controller->Restart();
  TrackPiece* a = Find("ZStaight 1");
  TrackPiece* b = Find("ZStaight 2");
  TrackPiece* turn = Find("ZTurnLeft 3");
  TrackPiece* optional = Find("ZStaight 4");
  a->transform()->SetPosition(engine::Vector3(0, 0, 0));
  a->forceNextTrack = turn;
  turn->IsforceNext = true;
  // A forced successor comes whatever type is asked for, and only while it is free.
  Mode::LastLaytrackPiece() = a;
  EXPECT_EQ(Mode::GetRandomTrackPieceByType(a, T::ZStaight, false), turn);
  turn->transform()->SetPosition(engine::Vector3(0, 0, 0));
  TrackPiece* other = Mode::GetRandomTrackPieceByType(a, T::ZStaight, false);
  EXPECT_TRUE(other == b || other == optional);

  // One without IsforceNext waits until 20000 units have been run since the last one.
  turn->transform()->SetPosition(engine::Vector3(0, -30000, 0));
  b->forceNextTrack = optional;
  Mode::LastLaytrackPiece() = b;
  float z = 0;
  TrackHooks::Instance().characterZ = [&z] { return z; };
  Mode::LastZ() = 0;
  Mode::canMoveMultipe() = false;
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(Mode::GetRandomTrackPieceByType(a, T::ZTurnLeft, false), turn);
  z = 25000;
  Mode::canMoveMultipe() = z - Mode::LastZ() >= 20000;
  EXPECT_EQ(Mode::GetRandomTrackPieceByType(a, T::ZTurnLeft, false), optional);
  EXPECT_FLOAT_EQ(Mode::LastZ(), 25000);
  EXPECT_FALSE(Mode::canMoveMultipe());
}

TEST_F(TrackRulesTest, CyclicForcedChainIsRejectedWhenLoaded) {
  kit.controller->firstEnvType = EnvType::Rock;
  kit.BeginTrack(EnvType::Rock, OpenEnv(), {OpenSub()});
  kit.Piece("intro", T::Intro);
  for (int i = 0; i < 16; ++i) kit.Piece("filler", T::ZStaight, 200);
  TrackPiece* a = kit.Piece("a", T::ZStaight);
  TrackPiece* b = kit.Piece("b", T::ZStaight);
  TrackPiece* c = kit.Piece("c", T::ZStaight);
  a->forceNextTrack = b;
  b->forceNextTrack = c;
  c->forceNextTrack = a;
  a->IsforceNext = b->IsforceNext = c->IsforceNext = true;
  kit.EndTrack();
  EXPECT_TRUE(log->Contains("lead back to it"));
  EXPECT_FALSE(a->forceNextTrack);
  EXPECT_EQ(b->forceNextTrack.Get(), c);
  // The chain now ends, and laying it stops.
  track_kit::ScriptedFollower follower(kit.controller);
  follower.StartRun(kit);
  for (int i = 0; i < 500; ++i) ASSERT_TRUE(follower.Advance(10));
  EXPECT_EQ(log->Errors(), 1);
}

TEST_F(TrackRulesTest, AlwaysTurnChainsAreNotReusedAndNeverHang) {
  BuildTrack({{T::Intro, 100, 0},
              {T::ZStaight, 100, 0},
              {T::ZStaight, 100, 0},
              {T::ZSquareTurnLeft, 100, 0},
              {T::ZSlope, 100, 0},
              {T::ZSquareJunction, 100, 0}});
  kit.controller->Restart();
  TrackPiece* prevPiece = Find("ZStaight 1");
  TrackPiece* approach = Find("ZStaight 2");
  TrackPiece* bend = Find("ZSquareTurnLeft 3");
  prevPiece->transform()->SetPosition(engine::Vector3(0, 0, 0));
  approach->IsalwaysTurn = true;
  approach->forceNextTrack = bend;
  bend->IsforceNext = true;
  // While the bend is laid, the approach cannot be drawn: the slope stands in.
  bend->SetIsActive(true);
  EXPECT_TRUE(approach->IsAlwaysTurnOnActive());
  TrackPiece* n = Mode::AttachPiece(prevPiece, T::ZStaight, false);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->trackPieceType, T::ZSlope);
  // After a square junction no always-turn piece is drawn either.
  bend->SetIsActive(false);
  Mode::LastLaytrackPiece() = Find("ZSquareJunction 5");
  n->Deactivate();
  n->transform()->SetPosition(engine::Vector3(0, -30000, 0));
  kit.controller->activeTrackPieces.clear();
  TrackPiece* m = Mode::AttachPiece(prevPiece, T::ZStaight, false);
  ASSERT_TRUE(m);
  EXPECT_NE(m, approach);
}

TEST_F(TrackRulesTest, SubEnvironmentVarietyNeverHangsWithTwoTargets) {
  // Three transitions out of sub-environment 0 that all lead into sub-environment 1.
  BuildTrack({{T::Intro, 100, 0},
              {T::ZStaight, 100, 0},
              {T::SubEnvTransition, 100, 0},
              {T::SubEnvTransition, 100, 0},
              {T::SubEnvTransition, 100, 0}},
             OpenEnv(), {OpenSub(), OpenSub()});
  kit.controller->Restart();
  TrackPiece* prevPiece = Find("ZStaight 1");
  prevPiece->transform()->SetPosition(engine::Vector3(0, 0, 0));
  std::set<TrackPiece*> seen;
  for (int i = 0; i < 30; ++i) {
    TrackPiece* c = Mode::GetRandomTrackPieceByType(prevPiece, T::SubEnvTransition, false);
    ASSERT_TRUE(c);
    seen.insert(c);
  }
  EXPECT_GE(seen.size(), 2u);
  // With different targets the same target never comes twice in a row.
  Find("SubEnvTransition 3")->nextSubEnv = 2;
  Find("SubEnvTransition 4")->nextSubEnv = 2;
  kit.track->subEnvs.push_back(std::make_shared<SubEnv>(OpenSub()));
  int last = -1;
  for (int i = 0; i < 30; ++i) {
    TrackPiece* c = Mode::GetRandomTrackPieceByType(prevPiece, T::SubEnvTransition, false);
    ASSERT_TRUE(c);
    EXPECT_NE(c->nextSubEnv, last);
    last = c->nextSubEnv;
  }
}

}  // namespace
