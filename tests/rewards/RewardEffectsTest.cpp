// The reward fly-in effects: a straight flight lands at its end and calls back once; the super
// chest's glow fades in and out over two seconds from wherever it stands.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "src/rewards/FlyEffect.h"
#include "src/rewards/SuperChestEffect.h"
#include "src/rewards/UIRewardFlyingEffects.h"
#include "tests/support/WorldFixture.h"

namespace {

class RewardEffectsTest : public testing_support::WorldFixture {};

TEST_F(RewardEffectsTest, AFlightMovesInAStraightLineLandsAndCallsBackOnce) {
  auto* fx = engine::GameObject::Create("Key")->AddComponent<FlyEffect>();
  engine::GameObject* trail = engine::GameObject::Create("Trail", fx->transform());
  fx->trailRenderers = {trail};
  trail->SetActive(false);
  int landed = 0;
  fx->Flying({0, 0}, {100, -50}, 1.0f, [&] { ++landed; });
  EXPECT_TRUE(trail->ActiveSelf());
  Step(30);  // half a second
  engine::Vector3 mid = fx->transform()->LocalPosition();
  EXPECT_NEAR(mid.y, -mid.x / 2, 1e-3) << "on the line";
  EXPECT_GT(mid.x, 30);
  EXPECT_LT(mid.x, 70);
  EXPECT_EQ(landed, 0);
  Step(40);
  EXPECT_EQ(landed, 1);
  EXPECT_FLOAT_EQ(fx->transform()->LocalPosition().x, 100);
  EXPECT_FLOAT_EQ(fx->transform()->LocalPosition().y, -50);
  EXPECT_FALSE(trail->ActiveSelf());
  Step(30);
  EXPECT_EQ(landed, 1);
}

TEST_F(RewardEffectsTest, AMissingEffectStillCallsTheActionAtOnce) {
  auto* effects = engine::GameObject::Create("Fly")->AddComponent<UIRewardFlyingEffects>();
  int landed = 0;
  effects->Coin({0, 0}, {1, 1}, 0.5f, [&] { ++landed; });
  EXPECT_EQ(landed, 1);
}

TEST_F(RewardEffectsTest, TheGlowFadesInOverTwoSecondsAndOutFromWhereItStood) {
  EXPECT_FLOAT_EQ(SuperChestEffect::GlowCurve(0), 0);
  EXPECT_FLOAT_EQ(SuperChestEffect::GlowCurve(1), 1);
  EXPECT_NEAR(SuperChestEffect::GlowCurve(0.5f), 0.5f, 1e-5);
  auto* glow = engine::GameObject::Create("SuperChest")->AddComponent<SuperChestEffect>();
  Step(1);
  EXPECT_FALSE(glow->isRendering());
  glow->StartEffect();
  EXPECT_TRUE(glow->isRendering());
  Step(60);  // one second: half way in
  EXPECT_NEAR(glow->_glowAniFactor, 0.5f, 0.02f);
  glow->StopEffect();
  EXPECT_FALSE(glow->isRendering());
  Step(30);  // half a second out from 0.5
  EXPECT_NEAR(glow->_glowAniFactor, 0.25f, 0.02f);
  Step(120);
  EXPECT_FLOAT_EQ(glow->_glowAniFactor, 0);
}

}  // namespace
