// The real launch scene, headless: start-up, the loading screen over "Merge" and the first
// environment, and the main menu asked for only once loading has finished.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "src/app/start/GlobalInit.h"
#include "src/app/start/LaunchReport.h"
#include "src/app/start/LoadScene.h"
#include "src/ui/UIScreenController.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

class LaunchTest : public testing_support::WorldFixture {
 protected:
  // The volume is a static that outlives the world, and the launch silences it while loading, so
  // it is put back for the next test.
  void TearDown() override {
    WorldFixture::TearDown();
    AudioListener::volume = 1;
  }
};

// A scene still loading, or one the manager does not find, counts as not loaded.
bool Loaded(const char* name) {
  Scene* s = SceneManager::GetSceneByName(name);
  return s && s->IsLoaded();
}

// Screens other helpers have not delivered yet may be missing; anything else is a fault.
bool MissingScreen(const std::string& message) {
  // An error is excused only when it starts with "No template", names one of these screens, and
  // neither folder spelling holds its prefab. Once the prefab exists, the same message is a
  // failure again.
  for (const char* name : {"FrontUI", "IngameUI"})
    if (message.find(name) != std::string::npos && message.find("No template") == 0 &&
        !Resources::Exists(std::string("Prefabs/screens/") + name) &&
        !Resources::Exists(std::string("Prefabs/Screens/") + name))
      return true;
  return false;
}

TEST_F(LaunchTest, FirstLaunchReachesTheMainMenu) {
  Screen::SetSize(540, 960);
  ASSERT_NE(SceneManager::LoadScene("Launch", LoadSceneMode::Single), nullptr);
  ASSERT_NE(GlobalInit::Instance(), nullptr);
  ASSERT_NE(FindObjectOfType<LoadScene>(), nullptr);

  int frame = 0;
  bool menuAskedEarly = false;
  // The cap of 900 frames makes a stalled load fail instead of hanging. The menu checks also run
  // in the frame where finished turns true, so a menu asked for in that very frame counts as
  // early.
  for (; frame < 900 && !LoadScene::finished(); ++frame) {
    Step();
    UIScreenController* ui =
        UIScreenController::isInstanced ? UIScreenController::Instance() : nullptr;
    if (ui && ui->GetTopScreenName() == "FrontUI") menuAskedEarly = true;
    // Without its template the menu cannot become the top screen, so the logged complaint stands
    // for the request.
    if (log->Contains("No template for the screen 'FrontUI'")) menuAskedEarly = true;
  }
  ASSERT_TRUE(LoadScene::finished()) << "loading did not end in " << frame << " frames";
  EXPECT_FALSE(menuAskedEarly) << "the main menu came before loading had finished";
  // A fresh install is a plan-B player: the Forest, chosen and stored.
  EXPECT_TRUE(Loaded("Merge"));
  EXPECT_TRUE(Loaded("Forest"));
  EXPECT_FALSE(Loaded("Mine"));
  EXPECT_EQ(GlobalInit::Instance()->firstEnvType(), EnvType::Forest);

  // The loading screen's removal and the menu come after finished is set, hence a few more frames.
  Step(5);
  EXPECT_EQ(FindObjectOfType<LoadScene>(), nullptr) << "the loading screen removed itself";
  UIScreenController* ui = UIScreenController::Instance();
  ASSERT_NE(ui, nullptr);
  bool frontUi =
      Resources::Exists("Prefabs/screens/FrontUI") || Resources::Exists("Prefabs/Screens/FrontUI");
  if (frontUi) {
    EXPECT_EQ(ui->GetTopScreenName(), "FrontUI");
    EXPECT_GT(LaunchReport::SecondsToMainMenu(), 0);
  } else {
    EXPECT_TRUE(log->Contains("No template for the screen 'FrontUI'")) << "the menu was asked for";
  }
  EXPECT_GT(AudioListener::volume, 0.0f) << "the launch is silent only while loading";
  for (const auto& e : log->Entries())
    if (e.level == LogLevel::Error && !MissingScreen(e.message)) ADD_FAILURE() << e.message;
}

}  // namespace
