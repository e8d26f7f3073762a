// The sky dome of the real main scene: the first weather and the later ones (texture flash, tint
// and multiplier fades), indoor and outdoor tint, the dome following the runner, the weather's
// lightmaps and the fall-backs for missing pictures.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/PropertyId.h"
#include "engine/core/Time.h"
#include "engine/render/Lighting.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "src/app/AppHooks.h"
#include "src/run/CharacterMoveForward.h"
#include "src/run/Sky.h"
#include "src/track/Environment.h"
#include "src/track/TrackDatas.h"
#include "tests/run/SharedRun.h"

namespace {

class SkyTest : public run_test::SharedRun<> {
 protected:
  void SetUp() override {
    SharedRun::SetUp();
    sky = engine::FindObjectOfType<Sky>();
    ASSERT_TRUE(sky);
    ASSERT_TRUE(sky->mat);
    forest = *TrackDatas::FindEnvData(EnvType::Forest);
  }
  // A copy of the Forest's record with another weather.
  Environment With(const std::string& texture, float tint, engine::Color colour) const {
    Environment e = forest;
    e.wheather.texture = texture;
    e.wheather.tintValue = tint;
    e.wheather.tintColor = colour;
    return e;
  }
  float Tint() const { return sky->mat->GetFloat("_TintValue"); }
  engine::Texture* Picture() const { return sky->mat->GetTexture("_MainTex").get(); }
  static engine::Texture* Loaded(const char* path) { return engine::Texture::Load(path).get(); }

  Sky* sky = nullptr;
  Environment forest;
};

TEST_F(SkyTest, TheFirstWeatherIsSetAtOnceAndWritesTheMinimumSpeed) {
  // The menu stage has applied the Forest's weather: picture, colour and tint, no fade.
  EXPECT_EQ(Picture(), Loaded("Textures/Sky/ForestDay"));
  EXPECT_FLOAT_EQ(Tint(), 0);
  EXPECT_FALSE(sky->fadingTineValue || sky->fadingInThenOutTineValue || sky->fadingAMultiplier);
  ASSERT_EQ(engine::LightmapSettings::lightmaps().size(), 1u);
  EXPECT_EQ(engine::LightmapSettings::lightmaps()[0].lightmapColor.get(),
            Loaded("Textures/Lightmaps/ForestFar0"));

  Environment* env = TrackDatas::FindEnvData(EnvType::Forest);
  float authored = env->MinSpeed;
  env->MinSpeed = 130;
  sky->SetNewWheather(With("Textures/Sky/MineRock", 0.4f, engine::Color::Black()));
  sky->Init();
  EXPECT_FLOAT_EQ(game->speed.min, 130);
  env->MinSpeed = authored;
  sky->Init();
  EXPECT_FLOAT_EQ(game->speed.min, authored);
  EXPECT_EQ(Picture(), Loaded("Textures/Sky/ForestDay"));
  EXPECT_FLOAT_EQ(Tint(), 0);
}

TEST_F(SkyTest, RainAndSnowOfAFirstWeatherStartOnlyDuringARun) {
  CharacterRenderingEffects* fx = sky->effects.Get();
  ASSERT_TRUE(fx);
  Environment wet = forest, dry = forest;
  wet.wheather.willRain = wet.wheather.willSnow = true;
  dry.wheather.willRain = dry.wheather.willSnow = false;
  sky->Init();
  sky->SetNewWheather(wet);  // a later weather: started regardless of the run
  EXPECT_TRUE(fx->rainActive());
  sky->SetNewWheather(dry);
  EXPECT_FALSE(fx->rainActive() || fx->snowActive());

  Environment* env = TrackDatas::FindEnvData(EnvType::Forest);
  EnvWheather authored = env->wheather;
  env->wheather = wet.wheather;
  sky->Init();  // in the menu: no rain
  EXPECT_FALSE(fx->rainActive());
  Running();
  sky->Init();
  EXPECT_TRUE(fx->rainActive());
  EXPECT_TRUE(fx->snowActive());
  env->wheather = dry.wheather;
  sky->SetNewWheather(*env);
  EXPECT_FALSE(fx->rainActive() || fx->snowActive());

  // The Forest's own record rains (no snow): a run's first weather starts the runner's rain.
  env->wheather = authored;
  sky->Init();
  EXPECT_TRUE(fx->rainActive());
  EXPECT_FALSE(fx->snowActive());
  EXPECT_FALSE(TrackDatas::FindEnvData(EnvType::Mine) &&
               TrackDatas::FindEnvData(EnvType::Mine)->wheather.willRain);
  sky->SetNewWheather(dry);
}

TEST_F(SkyTest, ANewPictureFlashesOnlyFromTintZero) {
  // From tint 0 the tint rises to 1 over half the flash, the picture changes at the peak and
  // the tint falls back over the other half; from 0.2 the picture changes at once.
  ASSERT_FLOAT_EQ(Tint(), 0);
  sky->SetNewWheather(With("Textures/Sky/MineRock", 0, engine::Color::White()));
  EXPECT_TRUE(sky->fadingInThenOutTineValue);
  EXPECT_FLOAT_EQ(sky->duration, 2);
  Step(45);  // 0.75 s
  EXPECT_GT(Tint(), 0.6f);
  EXPECT_LT(Tint(), 0.9f);
  EXPECT_EQ(Picture(), Loaded("Textures/Sky/ForestDay"));
  Step(30);  // 1.25 s: past the peak, falling
  EXPECT_EQ(Picture(), Loaded("Textures/Sky/MineRock"));
  EXPECT_GT(Tint(), 0.5f);
  EXPECT_LT(Tint(), 1.0f);
  Step(60);
  EXPECT_FLOAT_EQ(Tint(), 0);
  EXPECT_FALSE(sky->fadingTineValue || sky->fadingInThenOutTineValue);

  sky->Init();
  Environment grey = With("Textures/Sky/ForestDay", 0.2f, engine::Color::White());
  sky->Init();
  sky->SetNewWheather(grey);  // a fade to 0.2 ...
  Step(60);
  ASSERT_FLOAT_EQ(Tint(), 0.2f);
  sky->SetNewWheather(With("Textures/Sky/MineRock", 0.2f, engine::Color::White()));
  EXPECT_FALSE(sky->fadingInThenOutTineValue);
  EXPECT_EQ(Picture(), Loaded("Textures/Sky/MineRock"));
  EXPECT_FLOAT_EQ(Tint(), 0.2f);
}

TEST_F(SkyTest, TheFlashIsShorterAtHigherGameSpeed) {
  float saved = game->currentSpeed;
  game->currentSpeed = 2 * game->speed.min;
  sky->SetNewWheather(With("Textures/Sky/MineRock", 0, engine::Color::White()));
  game->currentSpeed = saved;
  EXPECT_FLOAT_EQ(sky->duration, 1);
  Step(33);  // just past the half-second peak
  EXPECT_EQ(Picture(), Loaded("Textures/Sky/MineRock"));
  Step(33);
  EXPECT_FLOAT_EQ(Tint(), 0);
  EXPECT_FALSE(sky->fadingInThenOutTineValue || sky->fadingTineValue);
}

TEST_F(SkyTest, IndoorTintsBlackAndOutdoorRestoresTheEnvironmentsSky) {
  Running();  // outdoor reads the environment the run is in
  // A black sky at full tint: indoor changes nothing.
  sky->SetNewWheather(With("Textures/Sky/ForestDay", 1, engine::Color::Black()));
  Step(60);
  ASSERT_FLOAT_EQ(Tint(), 1);
  sky->ChangeTintValue(true);
  EXPECT_FALSE(sky->fadingTineValue);
  EXPECT_EQ(sky->mat->GetColor("_Color"), engine::Color::Black());
  // Outdoor: the current environment's (the Forest's) colour at once, its tint over 0.5 s.
  sky->ChangeTintValue(false);
  EXPECT_EQ(sky->mat->GetColor("_Color"), forest.wheather.tintColor);
  Step(15);
  EXPECT_NEAR(Tint(), 0.5f, 0.05f);
  Step(20);
  EXPECT_FLOAT_EQ(Tint(), forest.wheather.tintValue);
  // Indoor from there: black and a fade up to 1.
  sky->ChangeTintValue(true);
  EXPECT_TRUE(sky->fadingTineValue);
  EXPECT_EQ(sky->mat->GetColor("_Color"), engine::Color::Black());
  Step(35);
  EXPECT_FLOAT_EQ(Tint(), 1);
}

TEST_F(SkyTest, TheMultiplierFadesToTheNewWeathersValue) {
  Environment dim = forest;
  dim.wheather.aMultiplier = 0.5f;
  sky->SetNewWheather(dim);
  EXPECT_TRUE(sky->fadingAMultiplier);
  Step(20);
  EXPECT_GT(sky->aMultiplierCurrentValue, 0.5f);
  EXPECT_LT(sky->aMultiplierCurrentValue, 1.0f);
  Step(45);
  EXPECT_FALSE(sky->fadingAMultiplier);
  EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(engine::PropertyId::ToId("_AMultiplier")), 0.5f);
}

TEST_F(SkyTest, TheDomeSitsAtTheOriginInTheMenuAndFollowsTheRunner) {
  sky->transform()->SetPosition(engine::Vector3(7, 3, 9));
  Step();
  EXPECT_EQ(sky->transform()->Position(), engine::Vector3::Zero());
  Running();
  Step(30);
  // Running along z: the dome keeps its own x and takes the runner's z and track height.
  engine::Vector3 r = character->transform()->Position();
  engine::Vector3 d = sky->transform()->Position();
  EXPECT_FLOAT_EQ(d.z, r.z);
  EXPECT_FLOAT_EQ(d.x, 0);
  EXPECT_FLOAT_EQ(d.y, character->characterMoveForward()->currentPosition.y);
  // Turned a quarter: the dome takes the runner's x.
  character->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
  character->transform()->SetPosition(engine::Vector3(40, r.y, r.z));
  sky->LateUpdate();
  EXPECT_FLOAT_EQ(sky->transform()->Position().x, 40);
}

TEST_F(SkyTest, TheDomeIsHiddenWhenTheFirstEnvironmentIsTheMine) {
  auto saved = AppHooks::Instance().firstEnvIsMine;
  for (bool mine : {true, false}) {
    AppHooks::Instance().firstEnvIsMine = [mine] { return std::optional<bool>(mine); };
    sky->SetSkyMesh();
    EXPECT_EQ(sky->shymesh->enabled(), !mine);
  }
  AppHooks::Instance().firstEnvIsMine = saved;
}

TEST_F(SkyTest, AMissingPictureFallsBackToTheDomesOwnWithOneError) {
  engine::Texture* own = Picture();
  for (int i = 0; i < 2; ++i) {
    sky->Init();
    Step();
    sky->SetNewWheather(With("Textures/Sky/NoSuchSky", 0.3f, engine::Color::White()));
    Step(130);
    EXPECT_EQ(Picture(), own);
  }
  EXPECT_EQ(log->Count("Sky: texture 'Textures/Sky/NoSuchSky' is missing"), 1);
  // A record without a picture keeps the dome's own too, with one error.
  Environment bare = With("", 0.3f, engine::Color::White());
  bare.sceneName = "Bare";
  sky->SetNewWheather(bare);
  sky->SetNewWheather(bare);
  Step(130);
  EXPECT_EQ(Picture(), own);
  EXPECT_EQ(log->Count("the environment Bare has no weather texture"), 1);
}

}  // namespace
