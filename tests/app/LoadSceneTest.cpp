// The loading screen's sequence over small stand-in scenes: which environment is requested,
// activation held until both scenes wait, the four-second hold, the bar that only grows, and
// the finished flag set last. Also the launch picture's fit.

#include "src/app/start/LoadScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UITexture.h"
#include "src/app/start/GlobalInit.h"
#include "src/app/start/LaunchAdpter.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/app/LoadingState.h"
#include "tests/support/WorldFixture.h"

using namespace engine;

namespace {

constexpr double kDt = 1.0 / 60.0;

class LoadSceneTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    savedData_ = Application::DataPath();
    assets_ = std::make_unique<testing_support::TempDir>();
    // Stand-ins for the main scene and the environments: a few roots each, so that loading
    // takes several frames.
    std::string objects;
    for (int i = 0; i < 8; ++i)
      objects += std::string(i ? "," : "") + "{\"name\":\"O" + std::to_string(i) + "\"}";
    Files::CreateDirectories(assets_->File("Scenes"));
    for (const char* s : {"Merge", "Mine", "Forest", "Rock"})
      ASSERT_TRUE(Files::WriteAtomic(
          assets_->File(std::string("Scenes/") + s + ".json"),
          std::string("{\"name\":\"") + s + "\",\"objects\":[" + objects + "]}"));
    OrbisSdk::SentAnalytics().clear();
  }
  void TearDown() override {
    world.reset();
    Application::SetDataPath(savedData_);
    Resources::ClearCaches();
    AudioListener::volume = 1;
    WorldFixture::TearDown();
  }

  // The loading screen with its bar, and (unless told not to) the start-up component.
  void MakeScreen(bool withStartup = true, bool debug = false, EnvType debugEnv = EnvType::Rock) {
    if (withStartup) {
      // Only its environment choice is used here; the launch sequence is tested elsewhere.
      GameObject* g = GameObject::Create("GlobalInit");
      g->SetActive(false);
      auto* init = g->AddComponent<GlobalInit>();
      init->debug = debug;
      init->envType_debug = debugEnv;
      g->SetActive(true);
    }
    // The tables came from the game's assets; the scenes come from the stand-ins.
    Application::SetDataPath(assets_->Path());
    Resources::ClearCaches();
    GameObject* go = GameObject::Create("LoadingScreen");
    go->SetActive(false);
    GameObject* bar = GameObject::Create("Bar", go->transform());
    slider = bar->AddComponent<ui::UIProgressBar>();
    screen = go->AddComponent<LoadScene>();
    screen->slider = slider.Get();
    for (int i = 0; i < 3; ++i)
      screen->Tips.push_back(GameObject::Create("Tip" + std::to_string(i), go->transform()));
    go->SetActive(true);
  }

  bool Loaded(const char* name) {
    Scene* s = SceneManager::GetSceneByName(name);
    return s && s->IsLoaded();
  }

  std::vector<std::string> Tracked() {
    std::vector<std::string> out;
    for (const auto& c : OrbisSdk::SentAnalytics())
      if (c.op == "Track") out.push_back(c.name);
    return out;
  }

  Ref<LoadScene> screen;
  Ref<ui::UIProgressBar> slider;
  std::unique_ptr<testing_support::TempDir> assets_;

 private:
  std::string savedData_;
};

TEST_F(LoadSceneTest, HoldsActivationForFourSecondsAndSetsFinishedLast) {
  PlayerInfo::Instance().tutorialStep(3);  // plan A
  MakeScreen();
  EXPECT_FALSE(LoadScene::finished());

  int frame = 0, bothWaiting = -1, activated = -1, finishedAt = -1;
  float last = 0;
  while (frame < 1000 && finishedAt < 0) {
    Step(1, kDt);
    ++frame;
    ASSERT_GE(slider->value(), last) << "the bar never goes back, frame " << frame;
    last = slider->value();
    if (bothWaiting < 0 && screen && screen->aoList.size() == 2 &&
        screen->aoList[0]->Progress() >= 0.9f && screen->aoList[1]->Progress() >= 0.9f)
      bothWaiting = frame;
    bool merge = Loaded("Merge"), mine = Loaded("Mine");
    if (activated < 0 && (merge || mine)) {
      activated = frame;
      EXPECT_TRUE(merge && mine) << "both held scenes activate together";
      EXPECT_FALSE(LoadScene::finished());
    }
    if (LoadScene::finished()) finishedAt = frame;
    if (finishedAt < 0) {
      EXPECT_FALSE(LoadingState::Done()) << frame;
    }
  }
  ASSERT_GT(bothWaiting, 0);
  ASSERT_GT(activated, 0);
  ASSERT_GT(finishedAt, 0);
  EXPECT_FALSE(Loaded("Forest"));
  // Four seconds of game time pass between the wait and the activation.
  EXPECT_GE((activated - bothWaiting) * kDt, 4.0 - 1e-6);
  EXPECT_LE((activated - bothWaiting) * kDt, 4.1);
  // The bar fills 4 of 200 units a frame after activation, so it takes a good while.
  EXPECT_GT(finishedAt - activated, 10);
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  EXPECT_TRUE(LoadingState::Done());

  // The screen removes itself on the next frame; the analytics went out in order.
  Step(2, kDt);
  EXPECT_FALSE(screen);
  EXPECT_EQ(Tracked(), (std::vector<std::string>{
                           "Constants.ACTION_APP_START", "Constants.ACTION_LOADING_BEGIN",
                           "Constants.ACTION_LOADING_END", "Constants.ACTION_LOGIN_UI"}));
  EXPECT_TRUE(LoadScene::finished()) << "never cleared";
}

TEST_F(LoadSceneTest, TheEnvironmentSceneFollowsPlanAndStoredChoice) {
  struct Case {
    int tutorialStep;
    int storedFirstEnv;  // -1: nothing stored
    const char* loaded;
    int firstEnvAfter;  // -1: still nothing stored
  };
  const Case cases[] = {
      {0, -1, "Forest", 0},  // plan B without a choice starts in the Forest, and stores it
      {1, -1, "Mine", -1},   // plan A without a choice starts in the Mine
      {0, 1, "Mine", 1},     // a stored choice wins over plan B
      {5, 0, "Forest", 0},
  };
  for (const Case& c : cases) {
    TearDown();
    SetUp();
    if (c.storedFirstEnv >= 0) Prefs::SetInt("FirstEnv", c.storedFirstEnv);
    PlayerInfo::Instance().tutorialStep(c.tutorialStep);
    MakeScreen();
    int before = SceneManager::SceneCount();
    for (int i = 0; i < 600 && !LoadScene::finished(); ++i) Step(1, kDt);
    ASSERT_TRUE(LoadScene::finished()) << c.loaded;
    EXPECT_TRUE(Loaded(c.loaded)) << c.tutorialStep << " " << c.storedFirstEnv;
    EXPECT_TRUE(Loaded("Merge"));
    EXPECT_EQ(SceneManager::SceneCount(), before + 2) << "one environment scene";
    EXPECT_EQ(Prefs::GetInt("FirstEnv", -1), c.firstEnvAfter) << c.loaded;
    EXPECT_EQ(GlobalInit::PlanB(), c.tutorialStep <= 0);
  }
}

TEST_F(LoadSceneTest, DebugEnvironmentActivatesWithoutWaiting) {
  PlayerInfo::Instance().tutorialStep(3);
  MakeScreen(true, true, EnvType::Rock);
  int rockAt = -1, mergeAt = -1;
  for (int frame = 1; frame < 600 && !LoadScene::finished(); ++frame) {
    Step(1, kDt);
    if (rockAt < 0 && Loaded("Rock")) rockAt = frame;
    if (mergeAt < 0 && Loaded("Merge")) mergeAt = frame;
  }
  ASSERT_GT(rockAt, 0);
  ASSERT_GT(mergeAt, 0);
  EXPECT_LT(rockAt, 20) << "not held";
  EXPECT_GE((mergeAt - rockAt) * kDt, 3.9) << "only the main scene waits for the hold";
  EXPECT_FALSE(Loaded("Mine"));
}

TEST_F(LoadSceneTest, MissingSceneDoesNotStallLoading) {
  Files::Remove(assets_->File("Scenes/Mine.json"));
  PlayerInfo::Instance().tutorialStep(3);
  MakeScreen(false);
  for (int i = 0; i < 600 && !LoadScene::finished(); ++i) Step(1, kDt);
  EXPECT_TRUE(LoadScene::finished());
  EXPECT_TRUE(Loaded("Merge"));
  EXPECT_TRUE(log->Contains("Mine")) << "the missing scene is reported";
}

TEST_F(LoadSceneTest, TipsShowOneAtATime) {
  PlayerInfo::Instance().tutorialStep(3);
  MakeScreen(false);
  for (int frame = 1; frame < 300 && screen; ++frame) {
    Step(1, kDt);
    if (!screen) break;
    int shown = 0;
    for (auto& t : screen->Tips) shown += t->ActiveSelf();
    ASSERT_EQ(shown, 1) << frame;
  }
  MakeScreen(false);
  screen->ShowTip(2);
  EXPECT_FALSE(screen->Tips[0]->ActiveSelf());
  EXPECT_TRUE(screen->Tips[2]->ActiveSelf());
}

TEST_F(LoadSceneTest, LaunchPictureFitsTheScreen) {
  GameObject* rootGo = GameObject::Create("UIRoot");
  auto* root = rootGo->AddComponent<ui::UIRoot>();
  root->manualWidth = 720;
  root->manualHeight = 1280;
  GameObject* pic = GameObject::Create("Picture", rootGo->transform());
  auto* tex = pic->AddComponent<ui::UITexture>();
  tex->width = 720;
  tex->height = 1280;
  GameObject* go = GameObject::Create("Fitter");
  go->SetActive(false);
  auto* fit = go->AddComponent<LaunchAdpter>();
  fit->texture = tex;
  fit->root = root;
  go->SetActive(true);

  struct Case {
    int w, h;
    int width, height;
  };
  // 9:16 and wider keep the screen's width; taller screens keep the full height.
  const Case cases[] = {{540, 960, 720, 1280}, {960, 960, 1280, 2275}, {540, 1170, 720, 1280}};
  for (const Case& c : cases) {
    Screen::SetSize(c.w, c.h);
    Step(1, kDt);
    EXPECT_NEAR(tex->width, c.width, 1) << c.w << "x" << c.h;
    EXPECT_NEAR(tex->height, c.height, 1) << c.w << "x" << c.h;
  }
  EXPECT_EQ(fit->width, 720);
  EXPECT_EQ(fit->height, 1280);
}

}  // namespace
