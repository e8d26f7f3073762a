// Track following on the shipped Forest pieces laid in a chosen order: run distance across piece
// changes, a square turn taken by a swipe, the branches of a junction by lane, and a slope run
// on its path with the controller off.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/physics/CharacterController.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Running.h"
#include "src/track/TrackController.h"
#include "src/track/TrackPiece.h"
#include "src/track/TrackPieceConnectionMode.h"
#include "src/track/TrackPieceController.h"
#include "tests/run/SharedRun.h"

namespace {

using T = TrackPieceType;
using engine::Vector3;

class TrackFollowingTest : public run_test::SharedRun<> {
 protected:
  // A run whose pieces after the first ones come in the given order.
  void RunOn(std::vector<T> order) {
    game->StartNewRun(false);
    Step(1);
    // The intro laid one piece of its choosing behind the root: it goes back to the pool.
    TrackController* tc = run->track;
    TrackPiece* root = game->rootTrack.Get();
    ASSERT_TRUE(root);
    if (TrackPiece* first = root->NextTrackPiece.Get()) {
      root->NextTrackPiece.Reset();
      first->Restart();
      auto& laid = tc->activeTrackPieces;
      laid.erase(std::remove(laid.begin(), laid.end(), engine::Ref<TrackPiece>(first)), laid.end());
    }
    // A piece that brings its own successors (a bend, a ride) would break the order: none of
    // those is drawn here.
    if (Track::Pool* pool = TrackPieceController::Instance().TrackPieces())
      for (auto& [type, list] : *pool)
        for (auto& ref : list)
          if (TrackPiece* p = ref.Get(); p && p->forceNextTrack && p->probability > 0) {
            int was = p->probability;
            p->probability = 0;
            engine::Ref<TrackPiece> keep(p);
            undo_.push_back([keep, was] {
              if (TrackPiece* q = keep.Get()) q->probability = was;
            });
          }
    tc->QueueList = std::move(order);
    TrackPieceConnectionMode::AttachRandomPiece(root, false, tc->QueueList, 0);
    for (int i = 0; i < 240 && !game->IsInRunningMode(); ++i) Step();
    ASSERT_TRUE(game->IsInRunningMode());
    character->stopColliding = true;
  }
  void TearDown() override {
    for (auto& undo : undo_) undo();
    undo_.clear();
    SharedRun::TearDown();
  }
  std::vector<std::function<void()>> undo_;
  TrackPiece* Piece() const { return character->characterMoveForward()->OnTrackPiece(); }
  // Runs until the runner is on a piece of the type; false after the limit.
  bool RunTo(T type, int limit = 60 * 40) {
    for (int i = 0; i < limit; ++i) {
      if (Piece() && Piece()->trackPieceType == type) return true;
      Step();
    }
    return false;
  }
};

TEST_F(TrackFollowingTest, RunDistanceRestartsFromEachPiecesStartAndNeverRunsBack) {
  RunOn({T::ZStaight, T::ZTurnLeft, T::ZStaight, T::ZTurnRight, T::ZStaight, T::ZStaight});
  std::vector<std::pair<float, float>> changes;  // z on entering, the piece's start
  Listen(character->characterMoveForward()->OnChangeOnTrackPiece, [&](TrackPiece*, TrackPiece* p) {
    if (p) changes.emplace_back(character->z, p->lastZ - p->EstimateLength);
  });
  float z = character->z;
  for (int i = 0; i < 60 * 12; ++i) {
    Step();
    EXPECT_GT(character->z, z) << "frame " << i;
    z = character->z;
  }
  ASSERT_GE(changes.size(), 6u);
  for (auto [atEntry, start] : changes)
    EXPECT_NEAR(atEntry, start, 6) << "piece starting at " << start;
}

TEST_F(TrackFollowingTest, ASquareTurnIsTakenBySwipingTowardIt) {
  RunOn({T::ZSquareTurnLeft, T::ZStaight, T::ZStaight, T::ZStaight});
  ASSERT_TRUE(RunTo(T::ZSquareTurnLeft));
  ::Running* running = game->Running();
  for (int i = 0; i < 120 && !running->willTurnNextSegment; ++i) Step();
  ASSERT_TRUE(running->willTurnNextSegment);
  Vector3 before = character->transform()->Forward();
  std::vector<bool> turns;
  Listen(character->OnTurn, [&](bool left) { turns.push_back(left); });
  // A right swipe at a left turn is ignored; a left one turns.
  running->HandleSwipe(SwipeDir::Right);
  EXPECT_EQ(character->TrackMovement, 0);
  running->HandleSwipe(SwipeDir::Left);
  for (int i = 0; i < 120 && turns.empty(); ++i) Step();
  ASSERT_EQ(turns, (std::vector<bool>{true}));
  Vector3 after = character->transform()->Forward();
  // A quarter turn to the left.
  EXPECT_NEAR(Vector3::Dot(before, after), 0, 0.05f);
  EXPECT_GT(Vector3::Cross(after, before).y, 0.9f);
  // And on along the new direction, the lane fixed by the turn.
  Step(60);
  EXPECT_FALSE(game->isDead);
  EXPECT_EQ(character->trackIndex, character->characterMoveForward()->afterTurnTrackIndex);
}

TEST_F(TrackFollowingTest, AJunctionTakesTheBranchOfTheOuterLane) {
  RunOn({T::ZStaight, T::ZJunction, T::ZStaight, T::ZStaight, T::ZStaight});
  // In the right lane before the junction.
  character->ChangeTrack(1, game->LaneChangeDuration(30));
  ASSERT_TRUE(RunTo(T::ZJunction));
  TrackPiece* junction = Piece();
  ASSERT_EQ(character->trackIndex, 2);
  for (int i = 0; i < 240 && Piece() == junction; ++i) Step();
  EXPECT_TRUE(junction->UseAlternaterGeneratedPath);
  EXPECT_EQ(Piece(), junction->Alternate_NextTrackPiece.Get());
  EXPECT_FALSE(game->isDead);
}

TEST_F(TrackFollowingTest, InTheMiddleLaneAJunctionIsNotTurned) {
  RunOn({T::ZStaight, T::ZJunction, T::ZStaight, T::ZStaight});
  ASSERT_TRUE(RunTo(T::ZJunction));
  TrackPiece* junction = Piece();
  ASSERT_EQ(character->trackIndex, 1);
  Vector3 forward = character->transform()->Forward();
  CharacterMoveForward* f = character->characterMoveForward();
  int highest = 0;
  for (int i = 0; i < 90; ++i) {
    Step();
    highest = std::max(highest, f->CurrentSegment);
  }
  // Held before the turn segment, running straight on.
  EXPECT_EQ(Piece(), junction);
  EXPECT_LE(highest, 3);
  EXPECT_FALSE(f->autoTurn);
  EXPECT_GT(Vector3::Dot(forward, character->transform()->Forward()), 0.99f);
}

TEST_F(TrackFollowingTest, ASlopeIsRunOnItsPathWithTheControllerOff) {
  RunOn({T::ZStaight, T::ZSlope, T::ZStaight, T::ZStaight});
  ASSERT_TRUE(RunTo(T::ZSlope));
  float highest = 0;
  for (int i = 0; i < 30; ++i) {
    Step();
    if (Piece()->trackPieceType != T::ZSlope) break;
    EXPECT_FALSE(character->characterController->enabled());
    EXPECT_NEAR(character->transform()->Position().y,
                character->characterMoveForward()->currentPosition.y, 0.01f);
    highest = std::max(highest, character->transform()->Position().y);
  }
  EXPECT_GT(highest, 2);
  ASSERT_TRUE(RunTo(T::ZStaight));
  EXPECT_TRUE(character->characterController->enabled());
}

}  // namespace
