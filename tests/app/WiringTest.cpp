// The composition step seen through what it does in the real game: the launch scene boots into
// the menu and a run starts, in each environment, and the track's and the run's hooks reach
// their owners. Each case checks an effect (the camera's colour, the profile's current scene,
// the music playing, the missions' metre reports), not that a hook is set.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "src/app/AppHooks.h"
#include "src/app/AudioPlayer.h"
#include "src/app/start/GlobalInit.h"
#include "src/app/start/LoadScene.h"
#include "src/app/start/Wiring.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Character.h"
#include "src/run/Game.h"
#include "src/track/Environment.h"
#include "src/ui/IngameScreen.h"
#include "src/ui/SettingsPopup.h"
#include "src/ui/UIScreenController.h"
#include "tests/support/MissionProbe.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

const char* RunMusic(EnvType env) {
  return env == EnvType::Forest ? "Forest_run_bg" : "Mine_run_bg";
}

class WiringTest : public testing_support::WorldFixture,
                   public testing::WithParamInterface<EnvType> {
 protected:
  void TearDown() override {
    WorldFixture::TearDown();
    AudioListener::volume = 1;
  }

  // The launch with `env` stored as the first environment, stepped until the menu is up.
  bool BootToMenu(EnvType env) {
    Prefs::SetInt("FirstEnv", env == EnvType::Forest ? 0 : 1);
    Screen::SetSize(540, 960);
    if (!SceneManager::LoadScene("Launch", LoadSceneMode::Single)) return false;
    for (int frame = 0; frame < 900 && !LoadScene::finished(); ++frame) Step();
    Step(5);
    Game* game = Game::Instance();
    return LoadScene::finished() && game && game->IsInTopMenu.Value();
  }

  // What the menu's start button does, then steps until the runner is running.
  bool StartRunning() {
    Game* game = Game::Instance();
    game->StartGame();
    for (int i = 0; i < 300 && !game->IsInRunningMode(); ++i) Step();
    return game->IsInRunningMode();
  }

  static Color EnvColour(EnvType env) {
    auto e = Environment::Load(env);
    return e ? e->MainCamBackCol : Color::Black();
  }

  static bool MusicPlaying(EnvType env) {
    AudioPlayer* a = AudioPlayer::Instance();
    return a && a->IsMusicPlaying(RunMusic(env));
  }
};

TEST_P(WiringTest, TheEnvironmentColoursTheCameraNamesTheSceneAndPlaysItsMusic) {
  const EnvType env = GetParam();
  const EnvType other = env == EnvType::Forest ? EnvType::Mine : EnvType::Forest;
  ASSERT_TRUE(BootToMenu(env));
  ASSERT_NE(Environment::Load(other), nullptr);
  ASSERT_NE(EnvColour(env), EnvColour(other)) << "the two environments need telling apart";

  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->backgroundColor, EnvColour(env));
  EXPECT_EQ(PlayerInfo::currentScene(), env);

  ASSERT_TRUE(StartRunning());
  Step(120);  // the music fades down, pauses and fades up over 1.5 s
  EXPECT_TRUE(MusicPlaying(env)) << "the run plays " << RunMusic(env);
  EXPECT_FALSE(MusicPlaying(other));
  EXPECT_EQ(Camera::main()->backgroundColor, EnvColour(env));
}

INSTANTIATE_TEST_SUITE_P(Environments, WiringTest, testing::Values(EnvType::Mine, EnvType::Forest),
                         [](const auto& info) { return EnumName(info.param); });

class WiringChangeTest : public WiringTest {};

// The next environment's scene replaces the first one's: the scene, the colour and the run
// music follow it.
TEST_F(WiringChangeTest, TheMusicAndSceneFollowAChangeOfEnvironment) {
  ASSERT_TRUE(BootToMenu(EnvType::Mine));
  ASSERT_TRUE(StartRunning());
  Step(120);
  ASSERT_TRUE(MusicPlaying(EnvType::Mine));

  Game::Instance()->StartTopMenu();
  Step(5);
  // What choosing the other environment stores, then its scene in place of the first one's.
  GlobalInit::Instance()->firstEnvType(EnvType::Forest);
  SceneManager::UnloadSceneAsync("Mine");
  Step(2);
  ASSERT_NE(SceneManager::LoadScene("Forest", LoadSceneMode::Additive), nullptr);
  Step(5);
  EXPECT_EQ(PlayerInfo::currentScene(), EnvType::Forest);
  EXPECT_EQ(Camera::main()->backgroundColor, EnvColour(EnvType::Forest));
  ASSERT_TRUE(StartRunning());
  Step(120);
  EXPECT_TRUE(MusicPlaying(EnvType::Forest));
  EXPECT_FALSE(MusicPlaying(EnvType::Mine));
}

// A Forest run's metres count toward the Forest's metre missions and never the Mine's.
TEST_F(WiringChangeTest, ForestMetresCountForTheForestsMissions) {
  ASSERT_TRUE(BootToMenu(EnvType::Forest));
  testing_support::MissionProbe missions(
      {TaskTarget::Meters, TaskTarget::MetersSceneForest, TaskTarget::MetersSceneMine});
  ASSERT_TRUE(StartRunning());
  Step(240);
  EXPECT_GT(missions.Reported(TaskTarget::Meters), 0);
  EXPECT_EQ(missions.Reported(TaskTarget::MetersSceneForest),
            missions.Reported(TaskTarget::Meters));
  EXPECT_EQ(missions.Reported(TaskTarget::MetersSceneMine), 0);
}

// What the game does not have yet is named at start-up, once per hook.
// The subsystems below the start-up reach it only through hooks and events: the menu's first
// environment, the network check and the address look-up's note, and the ad rules' banner
// strip on the in-run screen.
TEST_F(WiringChangeTest, TheSubsystemsBelowReachTheStartUp) {
  ASSERT_TRUE(BootToMenu(EnvType::Forest));
  GlobalInit* init = GlobalInit::Instance();
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(AppHooks::Instance().firstEnvIsMine(), std::optional<bool>(false));
  init->CheckNetwork_No = true;
  EXPECT_EQ(AppHooks::Instance().checkNetwork(), std::optional<bool>(false));
  AppHooks::Instance().setInternetReachability(true);
  EXPECT_TRUE(init->internetReachability);

  ASSERT_TRUE(StartRunning());
  IngameScreen* screen = IngameScreen::Instance();
  ASSERT_TRUE(screen && screen->Bottom_Banner.Get());
  EXPECT_TRUE(screen->Bottom_Banner->ActiveSelf()) << "the ad rules showed the banner strip";
}

// The run sits below the screens and reaches them only through its hooks: starting a run pushes
// the in-run screen, and a run resumed from its pause plays at the settings' master volume.
TEST_F(WiringChangeTest, TheRunReachesTheScreensAndTheSettingsAbove) {
  ASSERT_TRUE(BootToMenu(EnvType::Forest));
  Settings::optionSoundVolume(0.4f);
  ASSERT_TRUE(StartRunning());
  UIScreenController* ui = UIScreenController::Instance();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->GetTopScreenName(), "IngameUI");
  Game* game = Game::Instance();
  game->Pause(true);
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.0f);
  game->Pause(false);
  EXPECT_FLOAT_EQ(AudioListener::volume, 0.4f) << "not the default of an empty hook";
}

TEST_F(WiringChangeTest, EmptyHooksAreNamedOnce) {
  ASSERT_TRUE(BootToMenu(EnvType::Mine));
  std::vector<std::string> empty = UnwiredHooks();
  EXPECT_EQ(std::find(empty.begin(), empty.end(), "TrackHooks.tutorialStep"), empty.end());
  EXPECT_EQ(std::find(empty.begin(), empty.end(), "TrackHooks.setCurrentScene"), empty.end());
  EXPECT_EQ(std::find(empty.begin(), empty.end(), "TrackHooks.playMusic"), empty.end());
  for (const std::string& name : empty) EXPECT_EQ(log->Count(name + " is empty"), 1) << name;
  // Everything the screens ask of the parts above them has its owner in the game.
  for (const std::string& name : empty) EXPECT_NE(name.rfind("ScreenHooks.", 0), 0u) << name;
  // And everything the run asks of the pickups above it.
  for (const char* name :
       {"RunHooks.shieldPowerup", "RunHooks.coinMagnetPowerup", "RunHooks.doubleScorePowerup",
        "RunHooks.pickupParticles", "RunHooks.resetCoinEffect"})
    EXPECT_EQ(std::find(empty.begin(), empty.end(), name), empty.end()) << name;
}

}  // namespace
