// The main menu "FrontUI" on the real main scene: it opens once loading has finished, its start
// button starts a run, every other button opens something that closes back to the menu, and
// each show decides which popup opens by itself.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UILabel.h"
#include "src/app/DesktopAdBridge.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Characters.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/ui/IngameScreen.h"
#include "src/ui/MainScreen.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;

class FrontUITest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    savedW_ = engine::Screen::Width();
    savedH_ = engine::Screen::Height();
    engine::Screen::SetSize(540, 960);
    UIScreenController::isGetBtnPressed = false;
    Clock::SetFixed(DateTime::FromCivil(2026, 3, 10, 12));
  }
  void TearDown() override {
    engine::Screen::SetSize(savedW_, savedH_);
    WorldFixture::TearDown();
  }

  // The preview stage: tables, "Merge", "Forest" and the UI; the menu shows once it is in.
  void Load() {
    engine::ScriptedInput::Install(*world);
    ASSERT_TRUE(engine::SceneManager::LoadScene("FrontUIPreview"));
    Step(3);
    controller = UIScreenController::Instance();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(Game::Instance(), nullptr);
    log->Clear();  // the in-run screen is another part's template
    OrbisSdk::Instance().JO = std::make_shared<DesktopAdBridge>();  // screens ask for videos
  }
  // Today's log-in reward collected, so no show of the menu queues it.
  void CollectTodaysReward() {
    PlayerInfo::Instance().ReceiveDailyLandingPayout(1);
    controller->CloseAllPopups();
    Settle();
  }

  MainScreen* Menu() const {
    return static_cast<MainScreen*>(controller->GetScreenFromCache("FrontUI"));
  }
  // Shows the menu again (the controller shows the top screen anew).
  void ShowMenuAgain() {
    controller->SwitchScreen("FrontUI");
    Step(2);
  }
  bool Tap(const std::string& name) {
    bool found = engine::ui::UIEventSystem::Get().TapObject(name);
    Step(2);
    return found;
  }
  // Lets hides and shows run out.
  void Settle() { Step(40); }
  int Queued(const std::string& name) const {
    int n = 0;
    for (const auto& p : controller->_popupQueue) n += p == name;
    return n;
  }

  UIScreenController* controller = nullptr;

 private:
  int savedW_ = 0, savedH_ = 0;
};

TEST_F(FrontUITest, OpensAfterLoadingWithTheProfileInItsTopBar) {
  Load();
  ASSERT_EQ(controller->GetTopScreenName(), "FrontUI");
  MainScreen* menu = Menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->isActive());
  EXPECT_TRUE(Game::Instance()->IsInTopMenu.Value());

  PlayerInfo::Instance().AddCoins(1234);
  PlayerInfo::Instance().AddKeys(7);
  Step(1);
  MainScreenTopUI* top = menu->topUI.Get();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->coinAmountLabel->text, std::to_string(PlayerInfo::Instance().amountOfCoins()));
  EXPECT_EQ(top->keyAmountLabel->text, std::to_string(PlayerInfo::Instance().amountOfKeys()));
  EXPECT_EQ(top->levelAmountLabel->text, std::to_string(PlayerInfo::Instance().amountOfLevel()));
  // Captions come from the text table.
  EXPECT_EQ(menu->goLabel->text, "Run!");
  EXPECT_EQ(menu->roleLabel->text, "Characters");
  EXPECT_EQ(log->Errors(), 0) << (log->Entries().empty() ? "" : log->Entries().back().message);
}

TEST_F(FrontUITest, TheStartButtonStartsARunOnce) {
  Load();
  OrbisSdk::SentStatistics().clear();
  ASSERT_TRUE(Tap("GoBtn"));
  Game* game = Game::Instance();
  EXPECT_TRUE(game->IsInGame.Value());
  EXPECT_FALSE(game->IsInTopMenu.Value());
  int clicks = 0;
  for (const auto& s : OrbisSdk::SentStatistics()) clicks += s.c == "Main_go_click";
  EXPECT_EQ(clicks, 1);
  // The intro hands over to running although the menu stage's idle was playing.
  for (int i = 0; i < 240 && !game->IsInRunningMode(); ++i) Step();
  EXPECT_TRUE(game->IsInRunningMode());
}

// The main scene carries the slide-in notices and the UI tuning values: a notice slides in
// over the menu and away again, and the in-run skill icon takes its sprite from the tuning.
TEST_F(FrontUITest, NoticesSlideInAndTheSkillIconComesFromTheTuning) {
  Load();
  CollectTodaysReward();
  UISliderInController* notices = UISliderInController::Instance();
  ASSERT_NE(notices, nullptr);
  ASSERT_TRUE(notices->errorMessageSlide);
  engine::GameObject* banner = notices->errorMessageSlide->gameObject();
  EXPECT_FALSE(banner->ActiveSelf()) << "the banners wait out of sight";
  notices->OnNoFreeViewPickedUp();
  Step(30);
  EXPECT_TRUE(banner->ActiveInHierarchy());
  EXPECT_EQ(notices->errorMessageSlide->messageLabel->text,
            Strings::Get(LanguageKey::UI_TOP_TIP_NO_ADS));
  EXPECT_LT(banner->transform()->LocalPosition().y, 250) << "it slid down";
  Step(180);
  EXPECT_FALSE(banner->ActiveSelf()) << "and went away";

  UIPosScalesAndAtlas* tuning = UIPosScalesAndAtlas::Instance();
  ASSERT_NE(tuning, nullptr);
  ASSERT_TRUE(Tap("GoBtn"));
  Game* game = Game::Instance();
  for (int i = 0; i < 240 && !game->IsInRunningMode(); ++i) Step();
  auto* ingame = static_cast<IngameScreen*>(controller->GetScreenFromCache("IngameUI"));
  ASSERT_NE(ingame, nullptr);
  ASSERT_TRUE(ingame->SkillIcon);
  EXPECT_FALSE(ingame->SkillIcon->spriteName.empty()) << "no blank skill icon";
  EXPECT_EQ(ingame->SkillIcon->spriteName, tuning->GetSprNameBySkill(true));
}

TEST_F(FrontUITest, ThePickersPlayButtonClosesItAndStartsTheRun) {
  Load();
  CollectTodaysReward();
  ASSERT_TRUE(Tap("MapBtn"));
  Settle();
  ASSERT_EQ(controller->GetCurrentPopupName(), "MapPopup");
  ASSERT_TRUE(Tap("PlayBtn"));
  Settle();
  EXPECT_TRUE(controller->IsPopupQueueEmpty());
  EXPECT_TRUE(Game::Instance()->IsInGame.Value());
}

// Every other button of the menu opens its screen or popup, which closes back to the menu
// without an error.
TEST_F(FrontUITest, EverySecondaryButtonOpensSomethingThatClosesBackToTheMenu) {
  struct Case {
    const char* button;
    const char* opens;
    bool popup;
    const char* close;
  } cases[] = {
      {"CharBtn", "CharacterScreen", false, "Back"},
      {"HelmBtn", "HelmScreen", false, "Back"},
      {"UpgradeBtn", "UpgradesUI_shop", false, "Back"},
      {"ChestBtn", "CoinsUI_shop", false, "Back"},
      {"AchievementBtn", "AchievementScreen", false, "Back"},
      {"TaskBtn", "Task_popup", true, "Close"},
      {"WheelBtn", "WheelSurfPopup", true, "Close"},
      {"MapBtn", "MapPopup", true, "Close"},
      {"Settings", "SettingsPopup", true, "Close"},
  };
  Load();
  CollectTodaysReward();
  // Past the two spins that the first openings after a run start give at once.
  GameStats::Instance().gameOverPlayLotteryCount(2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    log->Clear();
    ASSERT_TRUE(Tap(c.button));
    Settle();
    if (c.popup) {
      EXPECT_EQ(controller->GetCurrentPopupName(), c.opens);
    } else {
      EXPECT_EQ(controller->GetTopScreenName(), c.opens);
      EXPECT_FALSE(Menu()->isActive());
    }
    UIBaseScreen* opened = controller->GetScreenFromCache(c.opens);
    ASSERT_NE(opened, nullptr);
    EXPECT_TRUE(opened->isActive());
    ASSERT_TRUE(Tap(c.close));
    Settle();
    EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
    EXPECT_TRUE(controller->IsPopupQueueEmpty());
    EXPECT_TRUE(Menu()->isActive());
    EXPECT_FALSE(opened->isActive());
    EXPECT_EQ(log->Errors(), 0) << (log->Entries().empty() ? "" : log->Entries().back().message);
  }
  EXPECT_EQ(controller->_screenStack, std::vector<std::string>{"FrontUI"});
}

// On the day of installation the daily reward opens by itself only from the second show of the
// menu on; on later days from the first; and it comes back at every show while unpaid.
TEST_F(FrontUITest, TheDailyRewardOpensByItselfFromTheRightShow) {
  Load();  // the first show, on the day of installation
  EXPECT_EQ(Queued("DailyRewardsPopup"), 0);
  EXPECT_EQ(engine::Prefs::GetInt("NewPlayBackMainTimes"), 1);
  ShowMenuAgain();
  EXPECT_EQ(Queued("DailyRewardsPopup"), 1);
  EXPECT_EQ(controller->GetCurrentPopupName(), "DailyRewardsPopup");
  EXPECT_FALSE(Tap("Close")) << "no close button before today's award is collected";
  controller->CloseAllPopups();
  Settle();
  EXPECT_TRUE(controller->IsPopupQueueEmpty());

  // A later day: the first show already brings it, and every show while it stays unpaid.
  Clock::Advance(TimeSpan::FromDays(2));
  ShowMenuAgain();
  EXPECT_EQ(Queued("DailyRewardsPopup"), 1);
  ShowMenuAgain();
  EXPECT_EQ(Queued("DailyRewardsPopup"), 2);
}

TEST_F(FrontUITest, CollectingTheDailyRewardPaysOnceAndStopsTheReminder) {
  Load();
  Clock::Advance(TimeSpan::FromDays(1));
  ShowMenuAgain();
  ASSERT_EQ(controller->GetCurrentPopupName(), "DailyRewardsPopup");
  ASSERT_TRUE(PlayerInfo::Instance().DailyLandingPayOut());
  ASSERT_TRUE(Tap("Collect"));
  Settle();
  EXPECT_FALSE(PlayerInfo::Instance().DailyLandingPayOut());
  // The reward service reveals the award in front of the day cells.
  EXPECT_EQ(Queued("DailyRewardsPopup"), 1);
  EXPECT_EQ(controller->GetCurrentPopupName(), "GetFreeRewardPopup");
  controller->CloseAllPopups();
  Settle();
  ShowMenuAgain();
  EXPECT_EQ(Queued("DailyRewardsPopup"), 0);
}

TEST_F(FrontUITest, SeasonNewsOpensAloneAndTheDailyRewardWaits) {
  Load();
  Clock::Advance(TimeSpan::FromDays(3));
  GameStats::Instance().AutoOpenGlobalShow = true;
  ShowMenuAgain();
  EXPECT_EQ(controller->GetCurrentPopupName(), "NewTipsPopup");
  EXPECT_EQ(Queued("DailyRewardsPopup"), 0);
  EXPECT_FALSE(GameStats::Instance().AutoOpenGlobalShow);
  ASSERT_TRUE(Tap("Close"));
  Settle();
  ShowMenuAgain();
  EXPECT_EQ(controller->GetCurrentPopupName(), "DailyRewardsPopup");
}

// The daily reset runs for any whole-day difference from the last reset, a clock moved back
// included.
TEST_F(FrontUITest, AnyDayDifferenceRunsTheDailyReset) {
  struct Case {
    int lastResetOffsetDays;
    bool resets;
  } cases[] = {{0, false}, {-1, true}, {1, true}, {-30, true}};
  Load();
  PlayerInfo& p = PlayerInfo::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastResetOffsetDays);
    controller->CloseAllPopups();
    Settle();
    DateTime today = Clock::UtcNow().Date();
    p.gameOverFullAdDate(today.AddDays(c.lastResetOffsetDays));
    p.gameOverFullAdCount(3);
    p.showTrialPopupCount(2);
    OrbisSdk::SentStatistics().clear();
    ShowMenuAgain();
    EXPECT_EQ(p.gameOverFullAdCount(), c.resets ? 0 : 3);
    EXPECT_EQ(p.showTrialPopupCount(), c.resets ? 0 : 2);
    EXPECT_EQ(p.gameOverFullAdDate(), today);
    int levelReports = 0;
    for (const auto& s : OrbisSdk::SentStatistics()) levelReports += s.c == "player_level";
    EXPECT_EQ(levelReports, c.resets ? 1 : 0);
  }
}

TEST_F(FrontUITest, AtStepThreeACompletedMissionMovesTheTutorialToTheMissionsButton) {
  Characters::LoadFile();
  PlayerInfo::Instance().tutorialStep(3);
  PlayerInfo::Instance().hasTaskCompleted(true);
  Load();
  Step(2);
  EXPECT_EQ(PlayerInfo::Instance().tutorialStep(), 4);
  MainScreen* menu = Menu();
  ASSERT_NE(menu->tutorialRoot.Get(), nullptr);
  EXPECT_TRUE(menu->tutorialRoot->ActiveSelf());
  GameObject* finger = menu->finger.Get();
  ASSERT_NE(finger, nullptr);
  EXPECT_TRUE(finger->ActiveSelf());
  // Beside the missions button (the offset is a few design units turned into world units).
  engine::Vector3 d = finger->transform()->Position() - menu->taskBtn->transform()->Position();
  EXPECT_LT(d.Magnitude(), 1.0f);
  EXPECT_GT(d.Magnitude(), 0.0f);
}

TEST_F(FrontUITest, TheSideMenuFoldsAndRemembersItsState) {
  Load();
  PlayerInfo& p = PlayerInfo::Instance();
  ASSERT_TRUE(p.menuSliderShow());
  MenuSlider* slider = engine::FindObjectOfType<MenuSlider>();
  ASSERT_NE(slider, nullptr);
  engine::Transform* item = slider->tweens.front().tween.Get();
  ASSERT_NE(item, nullptr);
  engine::Vector3 shown = item->LocalPosition();
  ASSERT_NE(shown, engine::Vector3(0, 0, 0));
  ASSERT_TRUE(Tap("Toggle"));
  EXPECT_TRUE(slider->_menuMask->enabled());  // input blocked while it moves
  EXPECT_FALSE(p.menuSliderShow());
  Step(60);
  EXPECT_EQ(item->LocalPosition(), engine::Vector3(0, 0, 0));
  EXPECT_FALSE(slider->_menuMask->enabled());
  ASSERT_TRUE(Tap("Toggle"));
  Step(60);
  EXPECT_EQ(item->LocalPosition(), shown);
  EXPECT_TRUE(p.menuSliderShow());
  EXPECT_EQ(log->Errors(), 0);
}

// A screen of the menu opened on its own, with nothing below it, still leads back to the menu.
TEST_F(FrontUITest, AScreenOpenedAloneGoesBackToTheMenu) {
  Load();
  controller->_screenStack.clear();
  controller->SwitchScreen("HelmScreen");
  Settle();
  ASSERT_EQ(controller->GetTopScreenName(), "HelmScreen");
  ASSERT_TRUE(Tap("Back"));
  Settle();
  EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
  EXPECT_TRUE(Menu()->isActive());
}

}  // namespace
