// The run camera: the shake rules, its yaw aim, the focus that ignores jumps, and the colour
// blend of the environment transition.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "src/run/GameCamera.h"
#include "src/run/Running.h"
#include "tests/run/SharedRun.h"

namespace {

class GameCameraTest : public run_test::SharedRun<> {
 protected:
  GameCamera* cam() { return GameCamera::Instance(); }
};

TEST_F(GameCameraTest, ShakeRules) {
  GameCamera* c = cam();
  ASSERT_TRUE(c);
  c->Shake(0, 1, 1, 0);
  c->Shake(1, 0, 1, 0);
  EXPECT_FALSE(c->IsCameraShaking);
  EXPECT_FALSE(c->ShakeAfterDelay);
  c->Shake(0.15f, 0.3f, 1, 0);
  EXPECT_TRUE(c->IsCameraShaking);
  EXPECT_FLOAT_EQ(c->CameraShakeDamperRate, 0.5f);
  c->TimeSinceCameraShakeStart = 0.2f;
  c->Shake(0.4f, 2, 3, 0);  // restarts with the new values
  EXPECT_EQ(c->TimeSinceCameraShakeStart, 0);
  EXPECT_FLOAT_EQ(c->CameraShakeMagnitude, 0.4f);
  c->Shake(0.1f, 1, 1, 0.5f);
  c->Shake(0.2f, 1, 1, 0.7f);  // replaces the pending one
  EXPECT_TRUE(c->ShakeAfterDelay);
  EXPECT_FLOAT_EQ(c->ShakeMagnitudeAfterDelay, 0.2f);
  EXPECT_FLOAT_EQ(c->ShakeDelay, 0.7f);
}

TEST_F(GameCameraTest, InARunItFollowsBehindAndAboveLookingAhead) {
  Running();
  Step(120);
  engine::Transform* c = cam()->transform();
  engine::Transform* r = character->transform();
  engine::Vector3 toCamera = c->Position() - r->Position();
  EXPECT_LT(engine::Vector3::Dot(toCamera, r->Forward()), -10);
  EXPECT_GT(toCamera.y, 15);
  EXPECT_GT(engine::Vector3::Dot(c->Forward(), r->Forward()), 0.7f);
  // The intro ended in the running view.
  EXPECT_NEAR(cam()->Camera()->fieldOfView, game->Running()->cameraFOV / cam()->Camera()->aspect(),
              0.5f);
}

TEST_F(GameCameraTest, TheYawAimTurnsTheShortWayWithinHalfATurn) {
  Running();
  GameCamera* c = cam();
  for (float yaw : {0.0f, 90.0f, 179.0f, 181.0f, 270.0f, -135.0f, 359.0f}) {
    character->transform()->SetRotation(engine::Quaternion::Euler(0, yaw, 0));
    c->OnLateUpdate(true);
    float expected = engine::Mathf::Repeat(yaw + 180, 360) - 180;
    EXPECT_NEAR(c->mTargetYaw, expected, 0.05f) << yaw;
    EXPECT_GE(c->mTargetYaw, -180);
    EXPECT_LE(c->mTargetYaw, 180);
  }
  // From 170 to -170 the current yaw moves by +20, not -340.
  c->mCurrentYaw = 170;
  character->transform()->SetRotation(engine::Quaternion::Euler(0, -170, 0));
  c->OnLateUpdate(false);
  EXPECT_GT(c->mCurrentYaw, 170);
}

TEST_F(GameCameraTest, AJumpDoesNotRaiseTheFocus) {
  Running();
  Step(20);
  GameCamera* c = cam();
  float before = c->mTargetFocusY;
  character->Jump();
  float highest = before;
  for (int i = 0; i < 50 && character->IsJumping; ++i) {
    Step();
    highest = std::max(highest, c->mTargetFocusY);
  }
  EXPECT_NEAR(highest, before, 0.5f);
}

TEST_F(GameCameraTest, TheColourBlendGoesAndComesBackAndAZeroPhaseEndsAtOnce) {
  auto* culling = cam()->GetComponent<CameraCulling>();
  ASSERT_TRUE(culling);
  culling->SetToAndThenBack(engine::Color::White(), 0.3f, 0.3f, 0.3f);
  EXPECT_TRUE(culling->enabled());
  Seconds(0.45);
  EXPECT_EQ(culling->state, CameraCulling::FadeState::White);
  EXPECT_LT(culling->tint, 0.05f);
  Seconds(0.6);
  EXPECT_EQ(culling->state, CameraCulling::FadeState::None);
  EXPECT_FALSE(culling->enabled());
  EXPECT_FLOAT_EQ(culling->tint, 1);
  // Phases without length, while the game is paused: no division by zero, over in a few frames.
  engine::Time::SetTimeScale(0);
  culling->SetToAndThenBack(engine::Color::Black(), 0, 0, 0);
  Step(4);
  EXPECT_EQ(culling->state, CameraCulling::FadeState::None);
  EXPECT_FALSE(std::isnan(culling->tint));
  engine::Time::SetTimeScale(1);
}

}  // namespace
