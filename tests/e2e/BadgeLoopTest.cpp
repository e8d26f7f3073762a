// The menu's red-dot badges through the real menu scene: with an achievement reward waiting and
// a character the player can afford, the achievement and character badges are lit; once the
// reward is claimed and the character bought they are off, also after a restart (the profile
// read back from its files). The fixture's profile holds no coins, so no upgrade is affordable
// (that would light the character badge as well).

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UIEventSystem.h"
#include "src/meta/AchievementScreen.h"
#include "src/profile/Achievements.h"
#include "src/profile/Characters.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/PurchaseHandler.h"
#include "src/profile/TasksData.h"
#include "src/profile/TasksManager.h"
#include "src/ui/UIScreenController.h"
#include "tests/support/GameShot.h"
#include "tests/support/WorldFixture.h"

namespace {

constexpr const char* kCharDot = "Bottom/Row/CharTween/CharBtn/CharTip/Dot";
constexpr const char* kAchievementDot = "RightColumn/Menu/Items/AchievementBtn/Badge";

class BadgeLoopTest : public testing_support::WorldFixture {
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
  // A profile past its first run with no coins and keys enough for the explorer (80 keys);
  // with finished, the score achievement is finished and its reward waits.
  static void WriteProfile(bool finished = false) {
    PlayerInfo::ResetInstance();
    Characters::LoadFile();
    PlayerInfo& p = PlayerInfo::Instance();
    if (finished) {
      TasksData::LoadFiles();
      Achievements::LoadFile();
      TasksManager::Instance().PlayerDidThis(TaskTarget::Score, 1000000);
    }
    p.tutorialStep(5);
    p.tutorialCompleted(true);
    p.highestScore(1200);
    p.amountOfCoins(0);
    p.amountOfKeys(100);
    p.Save();
    PlayerInfo::ResetInstance();
  }
  void Load() {
    engine::ScriptedInput::Install(*world);
    ASSERT_TRUE(engine::SceneManager::LoadScene("FrontUIPreview"));
    Step(3);
    controller = UIScreenController::Instance();
    ASSERT_NE(controller, nullptr);
    PlayerInfo::Instance().ReceiveDailyLandingPayout(1);
    controller->CloseAllPopups();
    Step(40);
  }
  // A badge dot of the menu, lit or not.
  bool Lit(const char* path) {
    UIBaseScreen* menu = controller->GetScreenFromCache("FrontUI");
    engine::Transform* dot = menu ? menu->transform()->Find(path) : nullptr;
    EXPECT_NE(dot, nullptr) << path;
    return dot && dot->gameObject()->ActiveSelf();
  }
  bool Tap(const std::string& name) {
    bool found = engine::ui::UIEventSystem::Get().TapObject(name);
    Step(40);
    return found;
  }

  UIScreenController* controller = nullptr;

 private:
  int savedW_ = 0, savedH_ = 0;
};

TEST_F(BadgeLoopTest, BadgesLightForAClaimAndAPurchaseAndClearAfterThem) {
  WriteProfile();
  Load();
  PlayerInfo& p = PlayerInfo::Instance();
  ASSERT_EQ(controller->GetTopScreenName(), "FrontUI");
  EXPECT_TRUE(Lit(kCharDot)) << "a character the keys pay for";
  EXPECT_FALSE(Lit(kAchievementDot));

  // The missions engine finishes the score achievement (its reward is keys) and lights it.
  TasksManager::Instance().PlayerDidThis(TaskTarget::Score, 1000000);
  EXPECT_TRUE(Lit(kAchievementDot));
  EXPECT_TRUE(p.GetAllAchievementAward());

  // Claimed on the achievements screen.
  ASSERT_TRUE(Tap("AchievementBtn"));
  ASSERT_EQ(controller->GetTopScreenName(), "AchievementScreen");
  AchievementCell* cell = nullptr;
  for (AchievementCell* c : engine::FindObjectsOfType<AchievementCell>())
    if (c->index == 1) cell = c;
  ASSERT_NE(cell, nullptr);
  cell->OnClick();
  Step(40);
  EXPECT_FALSE(p.GetAllAchievementAward());
  EXPECT_FALSE(Lit(kAchievementDot)) << "the claim refreshes the badge";
  controller->CloseAllPopups();
  controller->BackToPrevious();
  Step(40);
  ASSERT_EQ(controller->GetTopScreenName(), "FrontUI");

  // The character bought with keys; no other character or upgrade is affordable.
  PurchaseHandler::Instance().PurchaseCharacter(Characters::CharacterType::explorer, 0, false,
                                                nullptr);
  Step(40);
  EXPECT_FALSE(Lit(kCharDot)) << "the purchase refreshes the badge";
  EXPECT_FALSE(p.CanUnlockCharacter());
  EXPECT_EQ(p.CanIncreasePowerup(), 0);
  p.SaveIfDirty();

  // The restart: the next launch reads the files and the menu shows both badges off.
  PlayerInfo::ResetInstance();
  Characters::LoadFile();
  Load();
  EXPECT_FALSE(Lit(kCharDot));
  EXPECT_FALSE(Lit(kAchievementDot));
}

TEST_F(BadgeLoopTest, TheMailboxAndTheTickerStayQuietWithoutTheirServices) {
  WriteProfile();
  Load();
  Step(60 * 75);  // past the mail button's second request
  EXPECT_FALSE(Lit("LeftColumn/Table/MailBtn/MailTip"));
  EXPECT_FALSE(Lit("Ticker/Bg")) << "no announcement: the ticker line stays hidden";
  ASSERT_TRUE(Tap("MailBtn"));
  ASSERT_EQ(controller->GetCurrentPopupName(), "EmailPopup");
  UIBaseScreen* popup = controller->GetScreenFromCache("EmailPopup");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->transform()->Find("Frame/Empty")->gameObject()->ActiveSelf());
  EXPECT_FALSE(popup->transform()->Find("Frame/Line")->gameObject()->ActiveSelf());
  ASSERT_TRUE(Tap("Close"));
  EXPECT_TRUE(controller->GetCurrentPopupName().empty());
}

TEST_F(BadgeLoopTest, PictureOfTheMenuWithItsBadgesLit) {
  std::string data = dataDir->File("badges");
  engine::Files::CreateDirectories(data);
  engine::Application::SetPersistentDataPath(data);
  WriteProfile(true);
  engine::Application::SetPersistentDataPath(dataDir->Path());
  std::string keep = std::string(GAME_BINARY_DIR) + "/screenshots";
  engine::Files::CreateDirectories(keep);
  testing_support::GameShot shot;
  // The side menu is open (as a new profile has it), so the achievement badge shows.
  bool ok = shot.Take(
      "--autoplay 0 --shoot-at FrontUI:2.5 "
      "--frames 1500 --fixed-dt 0.0166667 --seed 7 --data-dir '" +
          data + "'",
      keep + "/menu_badges.png", dataDir->File("badges.txt"));
  if (!ok && !shot.skip.empty()) GTEST_SKIP() << shot.skip;
  ASSERT_TRUE(ok);
}

}  // namespace
