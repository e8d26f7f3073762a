// The theme-material service (copies per use and shared copies, the glowing gold, chest models
// clipped to a panel), the lightmap switcher and binding, and the x-position sync.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "src/common/Shaders.h"
#include "src/run/InitAssets.h"
#include "src/run/InitMaterials.h"
#include "src/run/SyncPositionHelper.h"
#include "src/track/MeshLightmapSetting.h"
#include "src/track/SerializedLightmapSetting.h"
#include "tests/support/WorldFixture.h"

namespace {

// One material for each treatment: the chest is listed in the service's chestBoxes, the gold is
// its glowGold, and the plain one is in neither, so the service does not manage it.
constexpr const char* kChest = "Materials/Chests/ChestBlue";
constexpr const char* kGold = "Materials/Pickups/CoinGlow";
constexpr const char* kPlain = "Materials/Pickups/CoinFace";

class ThemeMaterialsTest : public testing_support::WorldFixture {
 protected:
  InitAssets* Service() {
    engine::GameObject* o = engine::GameObject::Create("ThemeAssets");
    // The object stays inactive until the fields are filled in, so the service starts with its
    // paths and gold settings already in place. Activating it first would risk a start with empty
    // fields.
    o->SetActive(false);
    auto* a = o->AddComponent<InitAssets>();
    a->glowGold = kGold;
    a->glowGoldColor = engine::Color(1, 0.5f, 0, 1);
    // Differs from the source material's 300, so a test can tell the tuned copy from an untouched
    // one.
    a->glowGoldFalloff = 120;
    a->chestBoxes = {kChest};
    o->SetActive(true);
    Step();
    return a;
  }
  engine::MeshRenderer* Model(std::vector<std::shared_ptr<engine::Material>> mats) {
    engine::GameObject* o = engine::GameObject::Create("Model");
    auto* r = o->AddComponent<engine::MeshRenderer>();
    r->SetSharedMaterials(std::move(mats));
    return r;
  }
};

TEST_F(ThemeMaterialsTest, CopiesArePerUseForChestsSharedForTheGoldAndNoneOtherwise) {
  InitAssets* a = Service();
  auto chest = engine::Material::Load(kChest), gold = engine::Material::Load(kGold);
  auto plain = engine::Material::Load(kPlain);
  // Two calls with the same source must give two different objects, so that changing one chest's
  // material cannot alter another's.
  auto c1 = a->CloneMaterial(chest.get()), c2 = a->CloneMaterial(chest.get());
  ASSERT_TRUE(c1 && c2);
  EXPECT_NE(c1, c2);
  EXPECT_NE(c1, chest);
  EXPECT_EQ(c1->name, "clone_" + chest->name);
  // Both calls return the same object, unlike the chest, so every gold user shares one tuned
  // material.
  EXPECT_EQ(a->CloneMaterial(gold.get()), a->CloneMaterial(gold.get()));
  EXPECT_NE(a->CloneMaterial(gold.get()), gold);
  // Null tells the caller that the material is not managed and that its slot should be left as it
  // is.
  EXPECT_EQ(a->CloneMaterial(plain.get()), nullptr);
  // The gold copy is tuned when the service starts; the source is left alone.
  auto copy = a->GlowGoldCopy();
  EXPECT_EQ(copy->GetColor(Shaders::Instance().MainColor), engine::Color(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(copy->GetFloat(Shaders::Instance().Falloff), 120);
  EXPECT_FLOAT_EQ(gold->GetFloat(Shaders::Instance().Falloff), 300);
}

TEST_F(ThemeMaterialsTest, NotifyReplacesManagedSlotsAndKeepsTheRest) {
  InitAssets* a = Service();
  auto chest = engine::Material::Load(kChest), gold = engine::Material::Load(kGold);
  auto plain = engine::Material::Load(kPlain);
  // The slots mix both managed kinds with an unmanaged material and an empty slot, so the
  // replacement must keep the slot order and count and pass over null.
  engine::MeshRenderer* r = Model({chest, plain, nullptr, gold});
  engine::MeshRenderer* s = Model({chest});
  a->NotifyInitMaterials({r, s});
  const auto& m = r->sharedMaterials();
  ASSERT_EQ(m.size(), 4u);
  EXPECT_NE(m[0], chest);
  EXPECT_EQ(m[1], plain);
  EXPECT_EQ(m[2], nullptr);
  EXPECT_EQ(m[3], a->GlowGoldCopy());
  EXPECT_NE(s->sharedMaterials()[0], m[0]);  // each use its own chest copy
}

TEST_F(ThemeMaterialsTest, InitMaterialsHandsOverEveryRendererBelowItInactiveOnesToo) {
  InitAssets* a = Service();
  auto chest = engine::Material::Load(kChest);
  engine::GameObject* root = engine::GameObject::Create("Root");
  root->SetActive(false);
  engine::MeshRenderer* hidden = Model({chest});
  // The model is parented and switched off before the root becomes active, so it is already in
  // place when InitMaterials starts. It stays inactive afterwards, and a search of active objects
  // alone would miss it.
  hidden->transform()->SetParent(root->transform());
  hidden->gameObject()->SetActive(false);
  root->AddComponent<InitMaterials>();
  root->SetActive(true);
  Step();
  EXPECT_NE(hidden->sharedMaterials()[0], chest);
  EXPECT_TRUE(a);
}

TEST_F(ThemeMaterialsTest, ChestModelsAreClippedToThePanelWithoutPilingUpCopies) {
  InitAssets* a = Service();
  auto chest = engine::Material::Load(kChest), plain = engine::Material::Load(kPlain);
  engine::MeshRenderer* r = Model({chest});
  // The expected values follow from a centre y of 50, a height of 300 and half the screen height,
  // 640. The top edge is 50 + 150 = 200, and 200 / 640 = 0.3125; the bottom edge is 50 - 150 =
  // -100, and -100 / 640 = -0.15625.
  a->SetChestBox({r}, engine::Vector4(0, 50, 400, 300), 1280);
  auto m = r->sharedMaterial();
  EXPECT_NE(m, chest);
  EXPECT_FLOAT_EQ(m->GetFloat(Shaders::Instance().ClipUp), 0.3125f);
  EXPECT_FLOAT_EQ(m->GetFloat(Shaders::Instance().ClipDown), -0.15625f);
  // The clip must not reach the loaded chest material. Having no such property at all is accepted
  // too.
  EXPECT_FALSE(chest->HasProperty(Shaders::Instance().ClipUp) &&
               chest->GetFloat(Shaders::Instance().ClipUp) == 0.3125f);
  // The opening popup's whole-screen clip; shown again and again, copies do not pile up.
  int live = engine::Material::LiveCount();
  for (int i = 0; i < 20; ++i) a->SetChestBox({r}, engine::Vector4(0, 0, 1, 1), 1);
  // The local m still holds the first copy, so one newer copy may live beside it. A copy kept from
  // each of the twenty calls would exceed this limit.
  EXPECT_LE(engine::Material::LiveCount(), live + 1);
  EXPECT_FLOAT_EQ(r->sharedMaterial()->GetFloat(Shaders::Instance().ClipUp), 1);
  // A rectangle of height 1 centred on 0, on a screen of height 1, gives edges of 0.5 and -0.5;
  // divided by half the height they become 1 and -1.
  EXPECT_FLOAT_EQ(r->sharedMaterial()->GetFloat(Shaders::Instance().ClipDown), -1);
  // An unmanaged material is clipped in place.
  engine::MeshRenderer* p = Model({plain->Copy()});
  // The model was given its own copy because this call writes to the material it finds, and the
  // loaded one should stay unchanged.
  a->SetChestBox({p}, engine::Vector4(0, 0, 1, 1), 1);
  EXPECT_FLOAT_EQ(p->sharedMaterial()->GetFloat(Shaders::Instance().ClipUp), 1);
}

TEST_F(ThemeMaterialsTest, AMissingServiceIsAnErrorOnEveryLookup) {
  EXPECT_EQ(InitAssets::Instance(), nullptr);
  // The second lookup must log again, so a failed search is neither remembered nor reported just
  // once.
  EXPECT_EQ(InitAssets::Instance(), nullptr);
  EXPECT_EQ(log->Count("Could not find ThemeAssets instance."), 2);
}

TEST_F(ThemeMaterialsTest, LightmapListsMakeOneEntryPerLongerListSlot) {
  auto* s = engine::GameObject::Create("Lightmaps")->AddComponent<SerializedLightmapSetting>();
  s->mode = engine::LightmapsMode::CombinedDirectional;
  auto t = [] { return std::make_shared<engine::Texture>(1, 1, 3, "map"); };
  // The far list supplies the colour maps and the near list the direction maps. With three against
  // one, the result has three entries, and those past the end of the near list have no direction
  // map.
  SerializedLightmapSetting::Maps far = {t(), t(), t()}, near = {t()};
  s->RefreshLightmapSettings(&far, &near);
  auto& maps = engine::LightmapSettings::lightmaps();
  ASSERT_EQ(maps.size(), 3u);
  EXPECT_EQ(engine::LightmapSettings::lightmapsMode(), engine::LightmapsMode::CombinedDirectional);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(maps[i].lightmapColor, far[i]);
    EXPECT_EQ(maps[i].lightmapDir != nullptr, i == 0);
  }
  // Null lists count as empty, so the earlier three entries are cleared instead of being left in
  // the global settings.
  s->RefreshLightmapSettings(nullptr, nullptr);
  EXPECT_TRUE(engine::LightmapSettings::lightmaps().empty());
}

TEST_F(ThemeMaterialsTest, ALightmapBindingIsWrittenToTheRendererAndGoes) {
  engine::MeshRenderer* r = Model({});
  auto* b = r->gameObject()->AddComponent<MeshLightmapSetting>();
  b->lightmapIndex = 2;
  b->lightmapScaleOffset = engine::Vector4(0.5f, 0.5f, 0.25f, 0);
  // The binding writes its values to the renderer and then removes itself, so after two frames the
  // renderer holds them and the component is gone.
  Step(2);
  EXPECT_EQ(r->lightmapIndex, 2);
  EXPECT_EQ(r->lightmapScaleOffset, engine::Vector4(0.5f, 0.5f, 0.25f, 0));
  EXPECT_EQ(r->GetComponent<MeshLightmapSetting>(), nullptr);
}

TEST_F(ThemeMaterialsTest, SyncCopiesXOnlyAndNeedsBothEnds) {
  engine::GameObject* from = engine::GameObject::Create("From");
  engine::GameObject* to = engine::GameObject::Create("To");
  from->transform()->SetPosition(engine::Vector3(12, 5, 6));
  to->transform()->SetPosition(engine::Vector3(0, 1, 2));
  auto* sync = engine::GameObject::Create("Sync")->AddComponent<SyncPositionHelper>();
  sync->fromObject = from;
  sync->toObject = to;
  Step();
  // Only x comes from the source; the target's own y of 1 and z of 2 remain.
  EXPECT_EQ(to->transform()->Position(), engine::Vector3(12, 1, 2));

  auto* lone = engine::GameObject::Create("Lone")->AddComponent<SyncPositionHelper>();
  lone->fromObject = from;
  // With toObject left null the component logs the error and disables itself, so the message
  // appears once and not on every frame.
  Step();
  EXPECT_FALSE(lone->enabled());
  EXPECT_EQ(log->Count("SyncPositionHelper: Both from and to must be set. Disabling self"), 1);
}

}  // namespace
