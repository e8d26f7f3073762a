/*
 * Places a model below a UI camera with the game-over anchor, calling the scaler's steps by hand
 * at height 1280, then checks that a lone model is left where it stands with a warning.
 */
#include "src/run/CharacterScaler.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/support/WorldFixture.h"

namespace {

class CharacterScalerTest : public testing_support::WorldFixture {};

TEST_F(CharacterScalerTest, GameOverAnchorAtDesignHeight) {
  auto* camGo = engine::GameObject::Create("UICamera");
  camGo->AddComponent<engine::Camera>();
  auto* model = engine::GameObject::Create("Model", camGo->transform());
  auto* s = model->AddComponent<CharacterScaler>();
  s->_camera = camGo->GetComponent<engine::Camera>();
  s->_anchorType = CharacterScaler::ScaleAnchorType::GameOverAnchor;
  s->ApplyAnchorSettings(1280);
  s->ApplyScaleAndPosition(1280);
  s->ApplyRotation(1280);
  engine::Vector3 p = model->transform()->LocalPosition();
  EXPECT_FLOAT_EQ(p.x, -70);
  EXPECT_FLOAT_EQ(p.y, 410);
  EXPECT_FLOAT_EQ(p.z, 1280 - 720);
  // Angles read back as 0 to 360, so a tilt of -22.5 appears as 337.5.
  EXPECT_NEAR(model->transform()->LocalEulerAngles().x, 360 - 22.5, 1e-3);
  // The depth of 560 depends on this field, so 0 brings the model back to z 0.
  s->_scaleDelta = 0;
  s->ApplyScaleAndPosition(1280);
  EXPECT_FLOAT_EQ(model->transform()->LocalPosition().z, 0);
}

TEST_F(CharacterScalerTest, WithoutARootItWarnsAndLeavesTheModel) {
  auto* model = engine::GameObject::Create("Model");
  model->transform()->SetLocalPosition({1, 2, 3});
  model->AddComponent<CharacterScaler>();
  Step();
  EXPECT_EQ(model->transform()->LocalPosition(), engine::Vector3(1, 2, 3));
  EXPECT_GE(log->Warnings(), 1);
}

}  // namespace
