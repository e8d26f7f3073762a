// The runner in a run on the shipped main scene: the running speed step, jumps with their grace
// window and buffered jump, lane changes, rolls, the stuck guard and the restart.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Running.h"
#include "src/run/Sprint.h"
#include "tests/run/SharedRun.h"

namespace {

using engine::Vector3;

class RunnerTest : public run_test::SharedRun<> {
 protected:
  float Y() const { return character->transform()->Position().y; }
  // Steps until the predicate holds; the frames it took, or -1.
  template <class F>
  int Until(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return i;
      Step();
    }
    return -1;
  }
};

TEST_F(RunnerTest, ARunningStepClosesAboutAThirdOfTheSpeedGap) {
  Running();
  game->currentSpeed = 50;
  Step();
  float dt = static_cast<float>(run_test::kDt);
  float level = game->currentLevelSpeed;
  float expected = level + (50 - level) * (1 - dt * 10) * (1 - dt * 10);
  EXPECT_NEAR(game->currentSpeed, expected, 0.01f);
  EXPECT_NEAR((game->currentSpeed - 50) / (level - 50), 0.306f, 0.001f);
}

TEST_F(RunnerTest, AJumpRisesAboutTwentyAndLandsAfterItsArc) {
  Running();
  Step(10);
  int jumps = 0, landings = 0;
  Listen(character->OnJump, [&] { ++jumps; });
  Listen(character->OnLanding, [&](engine::Transform*) { ++landings; });
  float ground = Y();
  character->Jump();
  EXPECT_TRUE(character->IsJumping);
  EXPECT_NEAR(character->verticalSpeed, std::sqrt(8000.0f), 0.01f);
  float peak = ground;
  int frames = Until([&] {
    peak = std::max(peak, Y());
    return !character->IsJumping;
  });
  EXPECT_EQ(jumps, 1);
  EXPECT_EQ(landings, 1);
  EXPECT_NEAR(peak - ground, 20, 1.5f);
  // 2 x 89.44 / 200 seconds of flight.
  EXPECT_NEAR(frames * run_test::kDt, 0.894, 0.06);
  EXPECT_NEAR(Y(), ground, 0.2f);
}

TEST_F(RunnerTest, JumpGraceWindowAndTheBufferedJump) {
  Running();
  Step(10);
  // Coming off an edge: not grounded, falling slowly; inside the window the jump goes.
  character->transform()->SetPosition(character->transform()->Position() + Vector3(0, 6, 0));
  Step();
  ASSERT_FALSE(character->characterController->isGrounded);
  character->verticalSpeed = -20;
  character->Jump();
  EXPECT_TRUE(character->IsJumping);
  Until([&] { return !character->IsJumping; });
  // Falling faster than the window: the jump waits for the ground, then goes at once.
  character->transform()->SetPosition(character->transform()->Position() + Vector3(0, 30, 0));
  Step();
  character->verticalSpeed = -40;
  character->Jump();
  EXPECT_FALSE(character->IsJumping);
  EXPECT_TRUE(character->inAirJump);
  int frames = Until([&] { return character->IsJumping; });
  EXPECT_GT(frames, 0);
  EXPECT_FALSE(character->inAirJump);
  EXPECT_LT(Y(), 3);  // it jumped from the ground
}

TEST_F(RunnerTest, LaneChanges) {
  Running();
  Step(5);
  game->currentSpeed = 180;
  float d = game->LaneChangeDuration(game->Running()->characterChangeTrackLength);
  EXPECT_NEAR(d, 1.0f / 6, 1e-4);
  // Twice the same way from the left lane: the second waits for the first, two lanes in all.
  character->ForceChangeTrack(-1, d, true);
  Until([&] { return character->TrackMovement == 0; });
  ASSERT_EQ(character->trackIndex, 0);
  character->currentTrackIndex = 0;
  std::vector<Character::OnChangeTrackDirection> events;
  Listen(character->OnChangeTrack,
         [&](Character::OnChangeTrackDirection e) { events.push_back(e); });
  character->ChangeTrack(1, d);
  Step(2);
  character->ChangeTrack(1, d);
  EXPECT_EQ(character->trackMovementNext, 1);
  int frames = Until([&] { return character->trackIndex == 2 && character->TrackMovement == 0; });
  EXPECT_NEAR(frames * run_test::kDt, 2 * d, 0.05);
  EXPECT_FLOAT_EQ(character->x, 40);
  EXPECT_EQ(events.size(), 2u);
  // Toward the edge: nothing moves and the move stays recorded; a second one is only queued.
  character->ChangeTrack(1, d);
  Step(3);
  EXPECT_EQ(character->trackIndex, 2);
  EXPECT_EQ(character->TrackMovement, 1);
  EXPECT_FLOAT_EQ(character->currentTrackIndex, 2);
  character->ChangeTrack(1, d);
  EXPECT_EQ(character->trackMovementNext, 1);
  EXPECT_EQ(events.size(), 2u);
  // The other way moves one lane and clears the movement when done.
  character->ChangeTrack(-1, d);
  Until([&] { return character->TrackMovement == 0; });
  EXPECT_EQ(character->trackIndex, 1);
  // Right then left before the first ends: back in the start lane, in the time of the way back.
  character->ChangeTrack(1, d);
  Step(4);
  float position = character->trackIndexPosition;
  character->ChangeTrack(-1, d);
  frames = Until([&] { return character->TrackMovement == 0; });
  EXPECT_EQ(character->trackIndex, 1);
  EXPECT_FLOAT_EQ(character->x, 20);
  EXPECT_NEAR(frames * run_test::kDt, (position - 1) * d, 0.04);
}

TEST_F(RunnerTest, ARollSqueezesTheBodyUntilItsClipEnds) {
  Running();
  Step(5);
  auto* cc = character->characterController.Get();
  auto* body = character->characterCollider.Get();
  float standHeight = cc->Height();
  character->Roll();
  EXPECT_TRUE(character->IsRolling);
  EXPECT_FLOAT_EQ(cc->Height(), 4);
  EXPECT_EQ(cc->Center(), Vector3(0, 2, 0));
  EXPECT_FLOAT_EQ(body->Height(), 4);
  EXPECT_EQ(body->Center(), Vector3(0, 4, 0));
  int frames = Until([&] { return !character->IsRolling; });
  EXPECT_NEAR(frames * run_test::kDt, 0.7, 0.1);
  EXPECT_FLOAT_EQ(cc->Height(), standHeight);
  // A roll in the air dives.
  character->Jump();
  Step(3);
  character->Roll();
  EXPECT_NEAR(character->verticalSpeed, -std::sqrt(8000.0f), 0.01f);
}

TEST_F(RunnerTest, TheStuckGuardSignalsARunnerHeldStill) {
  Running();
  std::vector<Character::CriticalHitType> hits;
  Listen(character->OnCriticalHit, [&](Character::CriticalHitType t) { hits.push_back(t); });
  Until([&] { return character->z > 150; });
  // Nothing moves the runner any more, and no state is current.
  game->ChangeState(nullptr, engine::Routine());
  Step(4);
  EXPECT_TRUE(hits.empty());
  Step(2);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], Character::CriticalHitType::None);
  // With no state the run controller does nothing with it.
  EXPECT_FALSE(game->isDead);
  Step(50);
  EXPECT_EQ(hits.size(), 2u);
  // Not in the first hundred units.
  hits.clear();
  character->z = 100;
  Step(20);
  EXPECT_TRUE(hits.empty());
}

// The portal's fade holds the runner still for a while: that is no stuck runner.
TEST_F(RunnerTest, TheStuckGuardKeepsQuietThroughAnEnvironmentTransition) {
  Running();
  std::vector<Character::CriticalHitType> hits;
  Listen(character->OnCriticalHit, [&](Character::CriticalHitType t) { hits.push_back(t); });
  Until([&] { return character->z > 150; });
  game->PickupTransition();
  Step(1);
  ASSERT_TRUE(game->IsInTransition());
  for (int i = 0; i < 600 && game->IsInTransition(); ++i) Step();
  EXPECT_FALSE(game->IsInTransition()) << "the transition ends in the running state";
  EXPECT_TRUE(game->IsInRunningMode());
  EXPECT_TRUE(hits.empty());
  EXPECT_FALSE(game->isDead);
}

TEST_F(RunnerTest, ARunnerOutsideEveryPieceDiesAfterThreeSecondsWithOneError) {
  Running();
  std::vector<Character::CriticalHitType> hits;
  Listen(character->OnCriticalHit, [&](Character::CriticalHitType t) { hits.push_back(t); });
  Until([&] { return character->z > 150; });
  Step(30);
  ASSERT_TRUE(hits.empty()) << "on the track nothing fires";
  // Whatever the cause, the runner ends up far under the track and falls on (taking hits, as
  // in a real run).
  character->stopColliding = false;
  Vector3 p = character->transform()->Position();
  character->transform()->SetPosition(Vector3(p.x, p.y - 200, p.z));
  Seconds(2.9);
  EXPECT_TRUE(hits.empty());
  EXPECT_FALSE(log->Contains("outside every track piece"));
  Seconds(0.3);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0], Character::CriticalHitType::Fall);
  EXPECT_TRUE(game->isDead);
  ASSERT_EQ(log->Count("outside every track piece"), 1);
  EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
  bool named = false;
  for (const auto& e : log->Entries())
    if (e.message.find("outside every track piece") != std::string::npos)
      named = e.message.find("state Running") != std::string::npos &&
              e.message.find("falling") != std::string::npos;
  EXPECT_TRUE(named) << "the error names the state the runner was in";
}

TEST_F(RunnerTest, AStumbleInASprintIsIgnoredAndTheRestartSwitchesCollisionsOn) {
  Running();
  int stumbles = 0;
  Listen(character->OnStumble, [&](auto, auto, auto, const std::string&) { ++stumbles; });
  game->ChangeState(game->Sprint());
  Step(2);
  ASSERT_TRUE(game->IsInSprintMode());
  character->HandleStumble(Character::StumbleType::Normal, Character::StumbleHorizontalHit::Center,
                           Character::StumbleVerticalHit::Middle, "blocker_standard");
  EXPECT_EQ(stumbles, 0);
  EXPECT_FALSE(character->IsStumbling);
  // A run left in a flight keeps its controller blind; the next restart sees again.
  character->characterController->detectCollisions = false;
  game->StartTopMenu();
  Step(3);
  EXPECT_TRUE(character->characterController->detectCollisions);
  EXPECT_FALSE(game->Sprint()->isActive);
}

}  // namespace
