// The shine that sweeps over the start button and the banner's knob: the band's steps, its
// pause and restart, the hook on a sprite and the sprite's place in its atlas.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISprite.h"
#include "src/pickups/EffectFlowLightForTex.h"
#include "src/pickups/EffectFlowLoightForMesh.h"
#include "src/pickups/FlowLightForSprite.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;

class FlowLightTest : public testing_support::WorldFixture {
 protected:
  static float F(engine::Material& m, const char* name) { return m.GetFloat(name); }
};

TEST_F(FlowLightTest, TheBandSweepsPausesAndSweepsAgain) {
  GameObject* go = engine::GameObject::Create("Shine");
  auto* shine = go->AddComponent<EffectFlowLightForTex>();
  auto mat = engine::Material::Load("Materials/UI/FlowLight");
  ASSERT_NE(mat, nullptr);
  // 0.02 a draw up to 0.9: 44 draws show the band, the 45th ends the sweep.
  for (int i = 1; i <= 44; ++i) {
    shine->UpdateMaterial(mat.get());
    ASSERT_EQ(F(*mat, "_IsOpenFlowLight"), 1) << i;
    ASSERT_NEAR(F(*mat, "_FlowLightOffset"), 0.02f * i, 1e-4) << i;
  }
  shine->UpdateMaterial(mat.get());
  EXPECT_EQ(F(*mat, "_IsOpenFlowLight"), 0);
  // Dark for the pause of three seconds of game time, then the next sweep from the start.
  for (int i = 0; i < 170; ++i) {
    Step();
    shine->UpdateMaterial(mat.get());
    ASSERT_EQ(F(*mat, "_IsOpenFlowLight"), 0) << i;
  }
  Step(15);
  shine->UpdateMaterial(mat.get());
  EXPECT_EQ(F(*mat, "_IsOpenFlowLight"), 1);
  EXPECT_NEAR(F(*mat, "_FlowLightOffset"), 0.02f, 1e-4);
  // Played again at once: back to the start of the band.
  for (int i = 0; i < 10; ++i) shine->UpdateMaterial(mat.get());
  shine->PlayOnceAgain();
  shine->UpdateMaterial(mat.get());
  EXPECT_NEAR(F(*mat, "_FlowLightOffset"), 0.02f, 1e-4);
}

TEST_F(FlowLightTest, OnASpriteItDrawsWithItsOwnCopyPlacedOnTheSpritesAtlasRectangle) {
  auto tex = std::make_shared<engine::Texture>(200, 100, 4);
  auto atlas = engine::ui::UIAtlas::FromJson(
      R"({"width": 200, "height": 100, "sprites": [{"name": "btn", "x": 20, "y": 10,
          "w": 50, "h": 40}]})",
      tex);
  ASSERT_NE(atlas, nullptr);
  GameObject* go = engine::GameObject::Create("Button");
  auto* sprite = go->AddComponent<engine::ui::UISprite>();
  sprite->SetAtlas(atlas);
  sprite->spriteName = "btn";
  go->SetActive(false);
  auto* shine = go->AddComponent<EffectFlowLightForTex>();
  shine->mCurMaterial = "Materials/UI/FlowLight";
  go->AddComponent<FlowLightForSprite>();
  go->SetActive(true);
  Step();
  std::shared_ptr<engine::Material> own = sprite->OverrideMaterial();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, engine::Material::Load("Materials/UI/FlowLight")) << "a copy of its own";
  ASSERT_TRUE(sprite->onRender);
  sprite->onRender(own.get());
  EXPECT_EQ(F(*own, "_IsOpenFlowLight"), 1);
  EXPECT_FLOAT_EQ(F(*own, "_WidthRate"), 0.25f);
  EXPECT_FLOAT_EQ(F(*own, "_HeightRate"), 0.4f);
  EXPECT_FLOAT_EQ(F(*own, "_OffsetXRate"), 0.1f);
  EXPECT_FLOAT_EQ(F(*own, "_OffsetYRate"), 0.5f);  // measured from the atlas' bottom
}

TEST_F(FlowLightTest, OnAMeshItStepsOnceAFrameOnTheRenderersCopy) {
  GameObject* go = engine::GameObject::Create("Knob");
  auto* r = go->AddComponent<engine::MeshRenderer>();
  go->SetActive(false);
  auto* shine = go->AddComponent<EffectFlowLoightForMesh>();
  shine->mCurMaterial = "Materials/Run/Fx/TokenGold";
  shine->render = r;
  go->SetActive(true);
  Step(5);
  ASSERT_NE(r->sharedMaterial(), nullptr);
  EXPECT_NE(r->sharedMaterial(), engine::Material::Load("Materials/Run/Fx/TokenGold"));
  EXPECT_NEAR(F(*r->sharedMaterial(), "_FlowLightOffset"), 0.02f * 5, 1e-4);
}

}  // namespace
