// Materials: files, property look-up order, copies and global values.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/PropertyId.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

// Gives every test an asset folder of its own, so a material can be found only if the test wrote
// it.
class MaterialTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    assets = std::make_unique<testing_support::TempDir>();
    // The folder must be there before Write puts a file in it.
    Files::CreateDirectories(assets->File("Materials"));
    Application::SetDataPath(assets->Path());
  }
  void TearDown() override {
    // The test body's own handles are gone by now, so they no longer keep a material in use. This
    // runs while the world still exists.
    Material::UnloadUnused();
    WorldFixture::TearDown();
    assets.reset();
  }
  void Write(const std::string& name, const std::string& text) {
    Files::WriteAtomic(assets->File("Materials/" + name + ".json"), text);
  }
  std::unique_ptr<testing_support::TempDir> assets;
};

// Loads one file that uses each kind of property and reads every kind back.
TEST_F(MaterialTest, LoadsItsFileOnceAndSharesIt) {
  Write("Gold", R"({"shader": "Glow", "renderQueue": 3100,
    "colors": {"_MainColor": "#ffcc00", "_Extra": [0.5, 0.5, 0.5]},
    "floats": {"_Falloff": 120}, "vectors": {"_Area": [1, 2, 3, 4]},
    "textures": {"_MainTex": "Textures/Missing"},
    "mainTextureScale": [2, 1], "mainTextureOffset": [0.5, 0]})");
  auto m = Material::Load("Gold");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(Material::Load("Materials/Gold"), m) << "both names find the same material";
  EXPECT_EQ(m->name, "Gold");
  EXPECT_EQ(m->ShaderName(), "Glow");
  EXPECT_EQ(m->renderQueue, 3100);
  Color gold = m->GetColor("_MainColor");
  // The hex pair cc is 204, so green is 204 / 255 = 0.8.
  EXPECT_FLOAT_EQ(gold.g, 0xcc / 255.0f);
  // Three numbers are enough for a colour; the alpha is then 1.
  EXPECT_EQ(m->GetColor("_Extra"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_FLOAT_EQ(m->GetFloat(PropertyId::ToId("_Falloff")), 120);
  EXPECT_EQ(m->GetVector("_Area"), Vector4(1, 2, 3, 4));
  // A missing texture does not stop the material from loading, but its path is logged.
  EXPECT_EQ(m->mainTexture(), Texture::Placeholder()) << "a missing picture shows the placeholder";
  EXPECT_EQ(m->mainTextureScale, Vector2(2, 1));
  EXPECT_TRUE(log->Contains("Textures/Missing"));
}

TEST_F(MaterialTest, BadFilesGiveNoMaterialAndAnError) {
  const std::pair<const char*, const char*> cases[] = {
      {"NoShader", R"({"colors": {}})"},
      {"NotJson", "{ shader"},
      {"BadColor", R"({"shader": "Lit", "colors": {"_Color": "purple"}})"},
      {"BadFloat", R"({"shader": "Lit", "floats": {"_Alpha": "half"}})"},
      {"BadQueue", R"({"shader": "Lit", "renderQueue": 1.5})"},
      {"BadScale", R"({"shader": "Lit", "mainTextureScale": [1]})"},
  };
  for (auto [name, text] : cases) {
    Write(name, text);
    // Cleared for each case, so an error from the one before cannot pass for this one's.
    log->Clear();
    EXPECT_EQ(Material::Load(name), nullptr) << name;
    EXPECT_GE(log->Errors(), 1) << name;
  }
  // Starts from an empty log, since the two loads below must leave exactly one error between them.
  log->Clear();
  EXPECT_EQ(Material::Load("Absent"), nullptr);
  EXPECT_EQ(Material::Load("Absent"), nullptr);
  EXPECT_EQ(log->Errors(), 1) << "a missing material is reported once";
}

TEST_F(MaterialTest, UnknownShaderFallsBackToTheDefault) {
  Material m("Some/Unknown Shader");
  // The material stays usable under the default shader, and the name asked for is logged.
  EXPECT_EQ(m.ShaderName(), "Lit");
  EXPECT_TRUE(log->Contains("Some/Unknown Shader"));
}

// A value set on the material comes first, then the shader's default, and a colour neither of them
// knows reads as black. Sky declares _TintValue but not _Falloff, so _Falloff counts only once it
// is set.
TEST_F(MaterialTest, PropertiesReadOwnValueThenShaderDefault) {
  Material m("Sky");
  EXPECT_TRUE(m.HasProperty("_TintValue"));
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_FALSE(m.HasProperty("_Falloff"));
  EXPECT_EQ(m.GetColor("_Color"), Color::White());
  EXPECT_EQ(m.GetFloat("_TintValue"), 0);
  EXPECT_EQ(m.GetColor("_Nothing"), Color::Black());
  m.SetFloat("_TintValue", 0.75f);
  m.SetFloat("_Falloff", 9);
  EXPECT_EQ(m.GetFloat(PropertyId::ToId("_TintValue")), 0.75f);
  EXPECT_TRUE(m.HasProperty("_Falloff")) << "a value set on the material counts";
  EXPECT_EQ(Material("Unlit/Transparent Colored").ShaderName(), "Unlit/Transparent Colored");
}

TEST_F(MaterialTest, CopiesAreIndependentAndQueueFollowsShader) {
  auto a = std::make_shared<Material>("Lit");
  a->name = "rock";
  a->SetColor(Color::Red());
  // The copy takes the name and the queue along, but later changes to either material do not reach
  // the other.
  auto b = a->Copy();
  b->SetColor(Color::Blue());
  EXPECT_EQ(a->color(), Color::Red());
  EXPECT_EQ(b->color(), Color::Blue());
  EXPECT_EQ(b->name, "rock");
  EXPECT_EQ(b->renderQueue, 2000);
  // The queue still has Lit's own value of 2000, so it moves to Additive's 3000. After being set
  // to 3005 it matches no default here and survives the switch back.
  b->SetShader("Additive");
  EXPECT_EQ(b->renderQueue, 3000) << "an unchanged queue follows the shader";
  b->renderQueue = 3005;
  b->SetShader("Lit");
  EXPECT_EQ(b->renderQueue, 3005) << "a queue set by hand stays";
}

TEST_F(MaterialTest, GlobalValuesBelongToTheWorld) {
  // The id is looked up once and still used after the world is replaced, when it must find no
  // value.
  int id = PropertyId::ToId("_AMultiplier");
  Shader::SetGlobalFloat("_AMultiplier", 0.5f);
  EXPECT_TRUE(Shader::HasGlobal(id));
  EXPECT_EQ(Shader::GetGlobalFloat(id), 0.5f);
  Shader::SetGlobalColor(PropertyId::ToId("_FogSilhouetteColor"), Color::Green());
  EXPECT_EQ(Shader::GetGlobalColor(PropertyId::ToId("_FogSilhouetteColor")), Color::Green());
  EXPECT_EQ(Shader::GetGlobalTexture(id), nullptr) << "a float is not a texture";
  // The old world is destroyed before the new one is built. Assigning alone would construct the
  // second while the first still exists.
  world.reset();
  world = std::make_unique<World>();
  EXPECT_FALSE(Shader::HasGlobal(id)) << "a new world starts without globals";
}

}  // namespace
