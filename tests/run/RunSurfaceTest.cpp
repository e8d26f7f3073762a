// What the runner lands on, read from the real track of each environment: after a jump the run
// is on the ground again, so metres count as run, not flown; a jump from the ground over a
// train counts once.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "src/run/Running.h"
#include "tests/run/SharedRun.h"

namespace {

template <EnvType kEnv>
class RunSurface : public run_test::SharedRun<kEnv> {
 protected:
  using Base = run_test::SharedRun<kEnv>;
  template <class F>
  bool Until(F done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      Base::Step();
    }
    return false;
  }
  // Jumps and waits for the landing.
  void JumpAndLand() {
    Character* c = this->character;
    c->Jump();
    ASSERT_TRUE(c->IsJumping);
    ASSERT_TRUE(Until([&] { return !c->IsJumping && !c->IsFalling && c->IsGrounded.Value(); }));
    Base::Step(3);
  }

  void LandsOnTheGroundAndCountsATrainJumpOnce(const std::string& env) {
    this->Running();
    Character* c = this->character;
    ::Running* running = ::Running::Instance();
    ASSERT_TRUE(running);
    ASSERT_TRUE(Until([&] { return c->z > 60; }));
    GameStats& stats = GameStats::Instance();

    JumpAndLand();
    EXPECT_EQ(running->currentRunPosition, ::Running::RunPositions::ground);
    float fly = stats.metersFly, ground = stats.metersRunGround;
    Base::Step(30);
    EXPECT_FLOAT_EQ(stats.metersFly, fly) << "running on the ground is not flying";
    EXPECT_GT(stats.metersRunGround, ground + 10);

    // A train of the environment ahead in the runner's lane; a high jump clears it (the run
    // ignores contacts here, the train is only looked at from above).
    engine::GameObject* train =
        engine::Resources::Instantiate("Prefabs/Track/" + env + "/Obstacles/Train");
    ASSERT_TRUE(train);
    engine::Transform* t = c->transform();
    train->transform()->SetPositionAndRotation(t->Position() + t->Forward() * 30, t->Rotation());
    int over = stats.jumpsOverTrains();
    float height = c->jumpHeight;
    c->jumpHeight = 60;
    JumpAndLand();
    c->jumpHeight = height;
    Base::Step(30);
    EXPECT_EQ(stats.jumpsOverTrains(), over + 1);
    // A plain jump after it is no train jump.
    JumpAndLand();
    Base::Step(10);
    EXPECT_EQ(stats.jumpsOverTrains(), over + 1);
    engine::Destroy(train);
  }
};

using ForestSurface = RunSurface<EnvType::Forest>;
using MineSurface = RunSurface<EnvType::Mine>;

TEST_F(ForestSurface, LandsOnTheGroundAndCountsATrainJumpOnce) {
  LandsOnTheGroundAndCountsATrainJumpOnce("Forest");
}

TEST_F(MineSurface, LandsOnTheGroundAndCountsATrainJumpOnce) {
  LandsOnTheGroundAndCountsATrainJumpOnce("Mine");
}

}  // namespace
