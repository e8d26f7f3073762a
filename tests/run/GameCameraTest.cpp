// The run camera: the shake rules, its yaw aim, the focus that ignores jumps, and the colour
// blend of the environment transition; the follower along the run direction and the small
// shake and wobble generators.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "src/run/CameraShakeController.h"
#include "src/run/FollowZ.h"
#include "src/run/GameCamera.h"
#include "src/run/Running.h"
#include "tests/run/SharedRun.h"

namespace {

// Fixture on the shared run. The camera is looked up through its singleton at each call, so no
// test holds a pointer to it in the fixture.
class GameCameraTest : public run_test::SharedRun<> {
 protected:
  GameCamera* cam() { return GameCamera::Instance(); }
};

TEST_F(GameCameraTest, ShakeRules) {
  GameCamera* c = cam();
  ASSERT_TRUE(c);
  // A shake with no magnitude or no length is no shake: it must neither start one nor queue one.
  // The rate below is magnitude over length, so a zero length would also divide by zero.
  c->Shake(0, 1, 1, 0);
  c->Shake(1, 0, 1, 0);
  EXPECT_FALSE(c->IsCameraShaking);
  EXPECT_FALSE(c->ShakeAfterDelay);
  c->Shake(0.15f, 0.3f, 1, 0);
  EXPECT_TRUE(c->IsCameraShaking);
  // The rate takes the magnitude to zero over the length: 0.15 / 0.3 = 0.5 per second.
  EXPECT_FLOAT_EQ(c->CameraShakeDamperRate, 0.5f);
  // An elapsed time is planted here so that the zero checked below can only come from the restart.
  c->TimeSinceCameraShakeStart = 0.2f;
  c->Shake(0.4f, 2, 3, 0);  // restarts with the new values
  EXPECT_EQ(c->TimeSinceCameraShakeStart, 0);
  EXPECT_FLOAT_EQ(c->CameraShakeMagnitude, 0.4f);
  // With a delay as fourth argument the values go to the separate pending fields. There is a
  // single pending slot, so the second call overwrites the first.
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
  // The dot product with the runner's forward is the signed distance along the run, so less than
  // -10 means more than 10 units behind.
  EXPECT_LT(engine::Vector3::Dot(toCamera, r->Forward()), -10);
  EXPECT_GT(toCamera.y, 15);
  // Both vectors have unit length, so this is the cosine of the angle between them; above 0.7 is
  // within about 45 degrees.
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
    // Wraps the yaw into -180 up to 180: 181 gives Repeat(361) = 1, then -179; 270 gives 90, then
    // -90; -135 stays as it is.
    float expected = engine::Mathf::Repeat(yaw + 180, 360) - 180;
    EXPECT_NEAR(c->mTargetYaw, expected, 0.05f) << yaw;
    EXPECT_GE(c->mTargetYaw, -180);
    EXPECT_LE(c->mTargetYaw, 180);
  }
  // From 170 to -170 the current yaw moves by +20, not -340.
  c->mCurrentYaw = 170;
  character->transform()->SetRotation(engine::Quaternion::Euler(0, -170, 0));
  c->OnLateUpdate(false);
  // Only the direction of the step is checked: going the long way round would take the yaw below
  // 170.
  EXPECT_GT(c->mCurrentYaw, 170);
}

TEST_F(GameCameraTest, AJumpDoesNotRaiseTheFocus) {
  Running();
  Step(20);
  GameCamera* c = cam();
  float before = c->mTargetFocusY;
  character->Jump();
  float highest = before;
  // Ends at the landing, or after 50 frames if the jump never ends.
  for (int i = 0; i < 50 && character->IsJumping; ++i) {
    Step();
    // The peak is kept because the value after landing would be back at its start even if the jump
    // had lifted the focus.
    highest = std::max(highest, c->mTargetFocusY);
  }
  EXPECT_NEAR(highest, before, 0.5f);
}

TEST_F(GameCameraTest, TheColourBlendGoesAndComesBackAndAZeroPhaseEndsAtOnce) {
  auto* culling = cam()->GetComponent<CameraCulling>();
  ASSERT_TRUE(culling);
  culling->SetToAndThenBack(engine::Color::White(), 0.3f, 0.3f, 0.3f);
  EXPECT_TRUE(culling->enabled());
  // The three phases last 0.3 s each, so 0.45 s is the middle of the hold, where the tint is near
  // 0. Another 0.6 s makes 1.05 s, past the whole 0.9 s, and the component has switched itself off
  // with the tint back at 1.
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
  // The time scale is global and must be put back for later tests. The checks above are EXPECTs,
  // so this line is reached even when they fail.
  engine::Time::SetTimeScale(1);
}

// Off as it starts (the scene's focus is not dragged), level with its target along the run
// while on, and back where it was placed once off again.
TEST_F(GameCameraTest, FollowZKeepsLevelWithItsTargetOnlyWhileOn) {
  engine::GameObject* focus = engine::GameObject::Find("CameraFocus");
  ASSERT_TRUE(focus);
  ASSERT_TRUE(focus->GetComponent<FollowZ>());
  EXPECT_FALSE(focus->GetComponent<FollowZ>()->enabled());

  engine::GameObject* target = engine::GameObject::Create("followed");
  // X and y differ from the follower's 3 and 4, so copying more than z would show.
  target->transform()->SetPosition(engine::Vector3(9, 9, 100));
  engine::GameObject* go = engine::GameObject::Create("follower");
  go->transform()->SetPosition(engine::Vector3(3, 4, 5));
  go->transform()->SetRotation(engine::Quaternion::Euler(0, 40, 0));
  auto* f = go->AddComponent<FollowZ>();
  EXPECT_FALSE(f->enabled());
  // The follower was turned by 40 degrees before the component was added; w would be cos 20 = 0.94
  // if that turn had been kept.
  EXPECT_NEAR(go->transform()->Rotation().w, 1, 1e-5) << "it takes no rotation";
  f->target = target->transform();
  f->zOffset = -2;
  Step();
  EXPECT_FLOAT_EQ(go->transform()->Position().z, 5) << "off: it stays";
  f->SetEnabled(true);
  Step();
  target->transform()->SetPosition(engine::Vector3(9, 9, 180));
  Step();
  engine::Vector3 p = go->transform()->Position();
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_FLOAT_EQ(p.y, 4);
  // The target's z plus the offset: 180 - 2 = 178.
  EXPECT_FLOAT_EQ(p.z, 178);
  f->SetEnabled(false);
  // Read without a frame in between: switching off restores the position at once.
  p = go->transform()->Position();
  EXPECT_FLOAT_EQ(p.z, 5) << "off again: back where it was placed";
  engine::Destroy(go);
  engine::Destroy(target);
  Step();
}

TEST(CameraShakeControllerTest, ShakeFadesOverItsLengthAndIsStillWhenOver) {
  CameraShakeController shake;
  EXPECT_EQ(shake.UpdateShakeController(0.1f).Magnitude(), 0) << "still until asked";
  shake.Shake();
  EXPECT_EQ(shake.AnimationTime, 0);
  float first = shake.UpdateShakeController(0.1f).Magnitude();
  EXPECT_GT(first, 0);
  EXPECT_LE(first, 0.1f + 1e-6f) << "one random step of at most the intensity, times dt";
  // AnimationTime is the progress from 0 to 1, not seconds. One update of 0.1 s over the default
  // length of 0.5 s gives 0.2, so the four further updates below reach 1.
  EXPECT_FLOAT_EQ(shake.AnimationTime, 0.2f);
  for (int i = 0; i < 4; ++i) shake.UpdateShakeController(0.1f);
  EXPECT_FLOAT_EQ(shake.AnimationTime, 1) << "over after ShakeLength seconds, never past 1";
  EXPECT_EQ(shake.UpdateShakeController(0.1f).Magnitude(), 0);
  shake.Shake();
  EXPECT_EQ(shake.AnimationTime, 0) << "a new shake restarts";
}

TEST(CameraShakeControllerTest, WobbleReadsItsCurvesAtItsTime) {
  CameraWobbleController wobble;
  wobble.WobbleIntensity = 2;
  wobble.WobbleLength = 1;
  wobble.curveX = engine::AnimationCurve({{0, 0}, {0.5f, 1}, {1, 0}});
  wobble.curveY = engine::AnimationCurve({{0, 1}, {0.5f, 0.25f}, {1, 0}});
  wobble.Wobble();
  // Each update reads the curves first and advances the time after. This one reads at 0, giving y
  // = 1 * 2 = 2; the next reads at 0.5, giving x = -(1 * 2) and y = 0.25 * 2 = 0.5.
  engine::Vector3 a = wobble.UpdateWobbleController(0.5f);
  EXPECT_FLOAT_EQ(a.x, 0);
  EXPECT_FLOAT_EQ(a.y, 2);
  engine::Vector3 b = wobble.UpdateWobbleController(0.5f);
  EXPECT_NEAR(b.x, -2, 1e-4) << "x mirrored";
  EXPECT_NEAR(b.y, 0.5f, 1e-4);
  EXPECT_EQ(b.z, 0);
  EXPECT_FLOAT_EQ(wobble.AnimationTime, 1);
}

}  // namespace
