// The game-over screen: a real run that dies and reaches it, the run's coins paid into the
// profile exactly once however the player leaves the offer, the best score, the double-coins
// video through the desktop stand-in, the chest and celebration steps that must never stall the
// screen, and the way back to the menu.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UISprite.h"
#include "src/app/DesktopAdBridge.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Achievements.h"
#include "src/profile/RewardManager.h"
#include "src/profile/ShopManager.h"
#include "src/profile/TasksData.h"
#include "src/profile/TasksManager.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/rewards/GameOverDoubleConfirmPopup.h"
#include "src/rewards/TrialManager.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/run/GameStats.h"
#include "src/ui/SaveMePopup.h"
#include "src/ui/GameOverScreen.h"
#include "tests/rewards/RewardsWorld.h"
#include "tests/run/RunBot.h"
#include "tests/run/RunWorld.h"

namespace {

using namespace rewards_test;

// A profile, the texts, the navigation controller and the desktop video stand-in; a run's
// results are written straight into the run statistics.
class GameOverScreenTest : public RewardsWorld {
 protected:
  void SetUp() override {
    RewardsWorld::SetUp();
    OrbisSdk::Instance().Init();
    // A plain stand-in for the main menu, so leaving the result can be watched.
    GameObject* menu = GameObject::Create("FrontUI", controller->screenAnchor->transform());
    menu->SetActive(false);
    controller->_cachedScreens["FrontUI"] = menu->AddComponent<UIBaseScreen>();
    WatchBestScoreReports();
    TasksManager::Instance();  // the missions engine up, as after start-up
    // "No thanks" asks once more unless told not to; only the confirmation's test lets it.
    PlayerInfo::Instance().gameOverDoubleConfirmNoRemind(true);
  }
  // Achievement 0 counts the reports of a beaten best score.
  static void WatchBestScoreReports() {
    auto& templates = TasksData::taskTemplates().emplace();
    TaskTemplate t;
    t.taskTarget = TaskTarget::BeatOwnHighscore;
    templates.Set(static_cast<TaskType>(100), t);
    templates.Set(TaskType::none, TaskTemplate{});
  }
  int BestScoreReports() { return PlayerInfo::Instance().GetCurrentTaskProgress(3); }

  // A finished run with this score and these coins, handed over as the runner's death does.
  GameOverScreen* EndRun(int score, int coins, int chests = 0) {
    GameStats& stats = GameStats::Instance();
    stats.Reset();
    stats.score(score);
    stats.coins(coins);
    stats.chestPickups(chests);
    stats.meters = 800;
    controller->GameOverTriggered();
    Step(1);
    return GameOverScreen::Find();
  }
  // Until the count-up has ended and the offer is up (at most ten seconds).
  void WaitForOffer(GameOverScreen* s) {
    for (int i = 0; i < 600; ++i) {
      Step(1);
      if (!s->hasBeenSetupAfterAGame && !s->IsCountingUpCoins() && s->selectUI &&
          s->selectUI->downGo && s->selectUI->downGo->ActiveSelf())
        return;
    }
    ADD_FAILURE() << "the offer never came up";
  }
  // A tap (press, then release) reaches its target within two frames.
  bool Tap(const char* name) {
    bool found = ui::UIEventSystem::Get().TapObject(name);
    Step(2);
    return found;
  }
  int Coins() { return PlayerInfo::Instance().amountOfCoins(); }
  // The foot bar with the menu button slides in once the offer is answered.
  void BackToMenu() {
    Seconds(0.5);
    ASSERT_TRUE(Tap("Menu"));
    Seconds(1);
    ASSERT_EQ(controller->GetTopScreenName(), "FrontUI");
    // Rewards waiting for their celebration are shown on the menu (as the real one does, here
    // for the stand-in); a tap goes on once each is revealed.
    if (RewardManager::rewardsToUnlockCount() > 0) controller->QueueChest();
    for (int i = 0; i < 10 && FrontPopup() == "CelebrationPopup"; ++i) {
      Seconds(1);
      Tap("Continue");
    }
  }
  // 1000 points and 100 coins collected: the coins are doubled and count twice the multiplier.
  static int FinalScoreOf1000And100() {
    return 1000 + 200 * PlayerInfo::Instance().rawMultiplier() * 2;
  }
  // Taps the double-coins button once a video is loaded and sits through it and the reward.
  void WatchDoubleCoinsVideo() {
    Seconds(1);  // the stand-in loads a video
    ASSERT_TRUE(Tap("DoubleCoins"));
    ASSERT_EQ(FrontPopup(), "VideoLoadingPopup");
    Seconds(5);  // the request, the 3-2-1 card and the finished answer
    ASSERT_EQ(FrontPopup(), "GetFreeRewardPopup");
    Seconds(0.5);
    ASSERT_TRUE(Tap("Button"));
    Seconds(3);
  }
};

TEST_F(GameOverScreenTest, RunCoinsArePaidOnceHoweverTheOfferIsLeft) {
  // 150 coins collected, doubled by the result to 300; the video adds the 500 floor.
  enum Way { Claim, ClaimTwiceFast, Video, ClaimThenVideo };
  struct Case {
    Way way;
    int expected;
  } cases[] = {{Claim, 300}, {ClaimTwiceFast, 300}, {Video, 800}, {ClaimThenVideo, 800}};
  int paid = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    int before = Coins();
    GameOverScreen* s = EndRun(1000, 150);
    ASSERT_TRUE(s);
    WaitForOffer(s);
    EXPECT_EQ(s->selectUI->doublecoinlab->text, "500");
    if (c.way != Video) {
      ASSERT_TRUE(Tap("Claim"));
      if (c.way == ClaimTwiceFast) {
        Tap("Claim");
        Tap("Claim");
      }
    }
    if (c.way == Video || c.way == ClaimThenVideo) WatchDoubleCoinsVideo();
    Seconds(1);
    EXPECT_EQ(Coins() - before, c.expected);
    EXPECT_TRUE(FrontPopup().empty());
    // Leaving pays nothing more.
    BackToMenu();
    EXPECT_EQ(Coins() - before, c.expected);
    paid += c.expected;
  }
  EXPECT_EQ(Coins(), paid);
  EXPECT_FALSE(log->Contains("??????Bug"));
}

TEST_F(GameOverScreenTest, NoThanksAsksOnceMoreUntilToldNotTo) {
  PlayerInfo& p = PlayerInfo::Instance();
  p.gameOverDoubleConfirmNoRemind(false);
  p.tutorialStep(5);  // past the first run's guide
  ASSERT_TRUE(p.firstGameOverNoRemind());
  auto confirm = [&] {
    return dynamic_cast<GameOverDoubleConfirmPopup*>(
        controller->GetScreenFromCache(GameOverDoubleConfirmPopup::kPopupName));
  };
  // The first "no thanks": the question, its "don't ask again" already ticked; the player
  // unticks it and watches after all. The reward closes every popup and the bonus is paid.
  GameOverScreen* s = EndRun(1000, 150);
  WaitForOffer(s);
  Seconds(1);  // the stand-in loads a video
  ASSERT_TRUE(Tap("Claim"));
  Seconds(0.5);
  ASSERT_EQ(FrontPopup(), GameOverDoubleConfirmPopup::kPopupName);
  EXPECT_EQ(Coins(), 300);
  EXPECT_TRUE(confirm()->toggle->value());
  EXPECT_TRUE(p.gameOverDoubleConfirmNoRemind());
  EXPECT_FALSE(p.firstGameOverNoRemind());
  EXPECT_EQ(confirm()->titleLbl->text, "Double Your Coins?");
  EXPECT_EQ(confirm()->reminderLbl->text, "Don't ask again");
  ASSERT_TRUE(Tap("NoReminder"));
  EXPECT_FALSE(p.gameOverDoubleConfirmNoRemind());
  ASSERT_TRUE(Tap("Watch"));
  ASSERT_EQ(FrontPopup(), "VideoLoadingPopup");
  Seconds(5);
  ASSERT_EQ(FrontPopup(), "GetFreeRewardPopup");
  Seconds(0.5);
  ASSERT_TRUE(Tap("Button"));
  Seconds(3);
  EXPECT_TRUE(FrontPopup().empty()) << FrontPopup();
  EXPECT_EQ(Coins(), 800);
  BackToMenu();
  // Still unticked: asked again; closing it pays nothing more. Ticked: not asked any more.
  for (bool tick : {false, true}) {
    SCOPED_TRACE(tick);
    int before = Coins();
    s = EndRun(1000, 150);
    WaitForOffer(s);
    ASSERT_TRUE(Tap("Claim"));
    Seconds(0.5);
    ASSERT_EQ(FrontPopup(), GameOverDoubleConfirmPopup::kPopupName);
    EXPECT_FALSE(confirm()->toggle->value());
    if (tick) ASSERT_TRUE(Tap("NoReminder"));
    confirm()->OnCloseClick();
    Seconds(1);
    EXPECT_TRUE(FrontPopup().empty());
    EXPECT_EQ(Coins() - before, 300);
    BackToMenu();
  }
  s = EndRun(1000, 150);
  WaitForOffer(s);
  ASSERT_TRUE(Tap("Claim"));
  Seconds(0.5);
  EXPECT_TRUE(FrontPopup().empty());
  BackToMenu();
  // Doubling first: "no thanks" afterwards asks nothing.
  p.gameOverDoubleConfirmNoRemind(false);
  s = EndRun(1000, 150);
  WaitForOffer(s);
  WatchDoubleCoinsVideo();
  Tap("Claim");
  Seconds(0.5);
  EXPECT_TRUE(FrontPopup().empty()) << FrontPopup();
  BackToMenu();
}

TEST_F(GameOverScreenTest, TheDoubleCoinsBonusIsTheRunsCoinsClampedTo500And3000) {
  struct Case {
    int collected, runCoins, bonus;
  } cases[] = {{0, 0, 500}, {300, 600, 600}, {1600, 3200, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collected);
    int before = Coins();
    GameOverScreen* s = EndRun(10, c.collected);
    WaitForOffer(s);
    EXPECT_EQ(s->selectUI->doublecoinlab->text, std::to_string(c.bonus));
    EXPECT_EQ(s->collectedCoinLabel->text, std::to_string(c.runCoins));
    WatchDoubleCoinsVideo();
    EXPECT_EQ(Coins() - before, c.runCoins + c.bonus);
    EXPECT_EQ(s->collectedCoinLabel->text, std::to_string(c.runCoins + c.bonus));
    EXPECT_TRUE(FrontPopup().empty()) << "the reward and the loading popups both closed";
    BackToMenu();
  }
}

TEST_F(GameOverScreenTest, WithoutAVideoTheOfferIsGreyAndOpensNothing) {
  engine::Prefs::SetInt(DesktopAdBridge::kNoVideoPref, 1);
  GameOverScreen* s = EndRun(10, 100);
  WaitForOffer(s);
  Seconds(1);
  auto* face = s->selectUI->doubleViewGo->GetComponent<ui::UISprite>();
  EXPECT_EQ(face->color, Color(0, 1, 1, 1));
  ASSERT_TRUE(Tap("DoubleCoins"));
  Seconds(1);
  EXPECT_TRUE(FrontPopup().empty());
  EXPECT_EQ(Coins(), 0);
  ASSERT_TRUE(Tap("Claim"));
  EXPECT_EQ(Coins(), 200);
}

TEST_F(GameOverScreenTest, OnlyAScoreAboveTheBestIsANewBest) {
  // The final score is the run's score plus the doubled coins at twice the multiplier.
  const int coinPoints = 200 * PlayerInfo::Instance().rawMultiplier() * 2;
  PlayerInfo::Instance().highestScore(5000);
  struct Case {
    int score;
    bool newBest;
    int bestAfter;
  } cases[] = {{4999 - coinPoints, false, 5000},
               {5000 - coinPoints, false, 5000},
               {5001 - coinPoints, true, 5001},
               {5001 - coinPoints, false, 5001}};
  int reports = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    GameOverScreen* s = EndRun(c.score, 100);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->finalScore, c.score + coinPoints);
    EXPECT_EQ(s->isNewHighscore, c.newBest);
    EXPECT_EQ(PlayerInfo::Instance().highestScore(), c.bestAfter);
    reports += c.newBest ? 1 : 0;
    EXPECT_EQ(BestScoreReports(), reports);
    WaitForOffer(s);
    EXPECT_EQ(s->newhigh->ActiveSelf(), c.newBest) << "the banner after the count-up";
    EXPECT_EQ(s->scoreLabel->text, std::to_string(c.score + coinPoints));
    ASSERT_TRUE(Tap("Claim"));
    BackToMenu();
  }
}

TEST_F(GameOverScreenTest, TheCountUpTakesLongerWithMoreCoins) {
  // Collected coins (doubled by the result) and the count-up's length after its 0.2 s lead-in.
  struct Case {
    int collected;
    double seconds;
  } cases[] = {{0, 0.3}, {50, 1.65}, {100, 3.0}, {900, 3.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collected);
    GameOverScreen* s = EndRun(10, c.collected);
    int frames = 0;
    while (!s->IsCountingUpCoins() && frames < 600) Step(1), ++frames;
    ASSERT_TRUE(s->IsCountingUpCoins());
    frames = 0;
    while (s->IsCountingUpCoins() && frames < 600) Step(1), ++frames;
    EXPECT_NEAR(frames / 60.0, 0.2 + c.seconds, 2.5 / 60);
    WaitForOffer(s);
    ASSERT_TRUE(Tap("Claim"));
    BackToMenu();
  }
}

TEST_F(GameOverScreenTest, PendingCelebrationsAndChestsNeverStallTheResult) {
  struct Case {
    bool pendingCelebration;
    int chests;
  } cases[] = {{false, 2}, {true, 0}, {true, 1}};  // nothing here pays the celebration
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pendingCelebration << " " << c.chests);
    log->Clear();
    if (c.pendingCelebration) {
      CelebrationReward r;
      r.CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
      r.rewardType = CelebrationRewardType::character;
      RewardManager::AddRewardToUnlock(r, true);
    }
    int before = Coins();
    GameOverScreen* s = EndRun(10, 40, c.chests);
    EXPECT_EQ(log->Contains("??????Bug"), c.pendingCelebration);
    if (c.chests > 0) {
      EXPECT_EQ(ShopManager::Instance().chestType, ChestType::Game);
    }
    // Whatever popups the steps bring up are closed as a player would close them.
    for (int i = 0; i < 20 && !FrontPopup().empty(); ++i) {
      controller->ClosePopup();
      Seconds(1);
    }
    WaitForOffer(s);
    EXPECT_EQ(GameStats::GameoverTimes(), 1 + (&c - cases));
    ASSERT_TRUE(Tap("Claim"));
    EXPECT_EQ(Coins() - before, 80);
    BackToMenu();
  }
}

TEST_F(GameOverScreenTest, TheRunsChestsAreOpenedBeforeTheCountUp) {
  // A stand-in for the chest opening, closed by hand.
  GameObject* box = GameObject::Create("Box_Open", controller->popupAnchor->transform());
  box->SetActive(false);
  controller->_cachedScreens["Box_Open"] = box->AddComponent<UIBaseScreen>();
  for (bool pendingCelebration : {false, true}) {
    SCOPED_TRACE(pendingCelebration);
    if (pendingCelebration) {
      CelebrationReward r;
      r.CelebrationRewardOrigin = CelebrationRewardOrigin::HelmetUnlock;
      r.rewardType = CelebrationRewardType::specialHelm;
      RewardManager::AddRewardToUnlock(r, true);
    }
    GameOverScreen* s = EndRun(10, 30, 2);
    EXPECT_EQ(ShopManager::Instance().chestType, ChestType::Game);
    Seconds(4);
    if (pendingCelebration) {
      EXPECT_EQ(FrontPopup(), "UnlockCharacterPopup") << "the unlock first; the chests wait";
      ASSERT_TRUE(Tap("TapArea"));
      Seconds(1);
    }
    EXPECT_EQ(FrontPopup(), "Box_Open");
    EXPECT_TRUE(s->hasBeenSetupAfterAGame) << "the rest waits for the chests";
    EXPECT_EQ(s->collectedCoinLabel->text, "0");
    controller->ClosePopup("Box_Open");
    WaitForOffer(s);
    EXPECT_EQ(s->collectedCoinLabel->text, "60");
    ASSERT_TRUE(Tap("Claim"));
    BackToMenu();
  }
  EXPECT_EQ(GameStats::GameoverTimes(), 2);
  EXPECT_EQ(Coins(), 120);
}

TEST_F(GameOverScreenTest, AScreenOverTheResultDoesNotSettleTheRunAgain) {
  GameOverScreen* s = EndRun(1000, 100);
  WaitForOffer(s);
  GameObject* rank = GameObject::Create("RankScreen", controller->screenAnchor->transform());
  rank->SetActive(false);
  controller->_cachedScreens["RankScreen"] = rank->AddComponent<UIBaseScreen>();
  controller->PushScreen("RankScreen");
  Seconds(1);
  controller->BackToPrevious();
  Seconds(1);
  EXPECT_EQ(controller->GetTopScreenName(), "GameoverUI");
  EXPECT_EQ(GameStats::Instance().coins(), 200) << "doubled once";
  EXPECT_EQ(s->finalScore, FinalScoreOf1000And100());
  EXPECT_EQ(GameStats::GameoverTimes(), 1);
  ASSERT_TRUE(Tap("Claim"));
  EXPECT_EQ(Coins(), 200);
}

TEST_F(GameOverScreenTest, TheLevelIsShownAsOneTwoOrThreeDigitSprites) {
  GameOverScreen* s = EndRun(10, 0);
  NumberSprite* n = s->multipleNumber.Get();
  ASSERT_TRUE(n);
  struct Case {
    int level;
    std::vector<std::string> shown;  // hundreds, tens, units; empty when hidden
  } cases[] = {{7, {"", "", "7"}}, {42, {"", "4", "2"}}, {105, {"1", "0", "5"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    n->SetLevelNumber(c.level);
    ui::UISprite* digits[] = {n->num3.Get(), n->num2.Get(), n->num1.Get()};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(digits[i]->gameObject()->ActiveSelf(), !c.shown[i].empty());
      if (!c.shown[i].empty()) {
        EXPECT_EQ(digits[i]->spriteName, c.shown[i]);
      }
    }
    // The digits stand right of the "x", each past the one before.
    EXPECT_GT(digits[2]->transform()->LocalPosition().x, 0);
    if (c.level >= 10) {
      EXPECT_GT(digits[2]->transform()->LocalPosition().x,
                digits[1]->transform()->LocalPosition().x);
    }
  }
}

// The whole way from a death in the shipped main scene: the save-me offer refused, the result
// counted up and claimed.
class GameOverAfterARealRunTest : public testing_support::WorldFixture {};

TEST_F(GameOverAfterARealRunTest, ARunnerThatDiesAndSkipsSaveMeReachesTheResult) {
  Strings::documentFormat(Strings::DocumentFormat::CSV);
  Strings::Language("english");
  run_test::RunWorld run(*world);
  ASSERT_TRUE(run.Load(EnvType::Forest));
  UIScreenController* controller = UIScreenController::Instance();
  if (!controller) {
    // A main scene without screens: the controller as the game's UI root holds it.
    GameObject* root = GameObject::Create("UIRoot");
    root->AddComponent<ui::UIRoot>();
    GameObject* c = GameObject::Create("Controller", root->transform());
    GameObject* popups = GameObject::Create("Popups", root->transform());
    GameObject* screens = GameObject::Create("Screens", root->transform());
    c->SetActive(false);
    controller = c->AddComponent<UIScreenController>();
    controller->popupAnchor = popups;
    controller->screenAnchor = screens;
    controller->root = root->GetComponent<ui::UIRoot>();
    c->SetActive(true);
    run.Step(1);
  }
  controller->CloseAllPopups();
  run.Step(60);
  ASSERT_TRUE(run.StartRunning());
  run_test::RunBot bot(run);
  bot.swipes = false;
  int before = PlayerInfo::Instance().amountOfCoins();
  for (int i = 0; i < 60 * 60 && controller->GetCurrentPopupName() != "SaveMePopup"; ++i) {
    bot.Tick();
    run.Step();
  }
  ASSERT_TRUE(run.game->isDead);
  ASSERT_EQ(controller->GetCurrentPopupName(), "SaveMePopup");
  run.Step(30);
  ASSERT_TRUE(ui::UIEventSystem::Get().TapObject("Cancel"));
  GameOverScreen* s = nullptr;
  for (int i = 0; i < 600 && !s; ++i) {
    run.Step();
    if (controller->GetTopScreenName() == GameOverScreen::kScreenName) s = GameOverScreen::Find();
  }
  ASSERT_TRUE(s) << "top screen: " << controller->GetTopScreenName();
  int runCoins = GameStats::Instance().coins();
  EXPECT_GE(s->finalScore, GameStats::Instance().score());
  EXPECT_EQ(PlayerInfo::Instance().highestScore(), s->finalScore);
  for (int i = 0; i < 600 && !(s->selectUI->downGo && s->selectUI->downGo->ActiveSelf()); ++i)
    run.Step();
  ASSERT_TRUE(s->selectUI->downGo->ActiveSelf());
  EXPECT_EQ(s->collectedCoinLabel->text, std::to_string(runCoins));
  ASSERT_TRUE(ui::UIEventSystem::Get().TapObject("Claim"));
  ui::UIEventSystem::Get().TapObject("Claim");
  run.Step(10);
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins() - before, runCoins);
  EXPECT_TRUE(run.game->IsInTopMenu.Value()) << "the stage is back at the menu behind it";
}

}  // namespace

// A helmet try counts the coins taken with the helmet towards the trial's next slot; the try
// ends with the result (the helmet chosen before is back) and the progress is in the files.
TEST_F(GameOverScreenTest, AHelmetTryCountsTheCoinsTakenWithTheHelmetAndEndsWithTheResult) {
  engine::GameObject* go = engine::GameObject::Create("TrialManager");
  go->SetActive(false);
  auto* trials = go->AddComponent<TrialManager>();
  TrialInfo helmet;
  helmet.type = TrialType::Helmet;
  helmet.helmetType = Helmets::HelmType::bouncer;
  helmet.days = 7;
  helmet.aim = 2;
  helmet.taskAim = 100;
  trials->infos = {helmet};
  trials->orders = {0};
  trials->year = 2026;
  trials->month = 3;
  trials->day = 1;
  trials->limitNumber = 1;
  go->SetActive(true);
  ASSERT_TRUE(trials->currentTrialInfo);
  PlayerInfo& p = PlayerInfo::Instance();
  p.currentHelmet(Helmets::HelmType::normal);
  trials->Begin();
  EXPECT_EQ(p.currentHelmet(), Helmets::HelmType::bouncer);

  GameStats& stats = GameStats::Instance();
  stats.Reset();
  stats.score(500);
  stats.coins(160);
  stats.coinsWithHelmet(130);
  stats.meters = 300;
  controller->GameOverTriggered();
  Step(1);
  GameOverScreen* s = GameOverScreen::Find();
  ASSERT_NE(s, nullptr);
  WaitForOffer(s);
  EXPECT_EQ(p.CurrentTrialInfoLevel(), 1);     // 130 coins fill the first slot of 100
  EXPECT_EQ(p.CurrentTrialInfoProgress(), 0);  // and the 30 over are dropped
  EXPECT_FALSE(trials->IsTestHelm);
  EXPECT_TRUE(trials->preUseTryRole);
  EXPECT_EQ(p.currentHelmet(), Helmets::HelmType::normal);
  EXPECT_EQ(Reload().CurrentTrialInfoLevel(), 1);
}
