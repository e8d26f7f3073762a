// The headless player on the game-over screen: one claim per game over and one way out, also
// while the screen plays a long exit after the way out was tapped (on a loaded machine the
// exit lasts longer than the player's settle time in real seconds).

#include <gtest/gtest.h>

#include "src/app/start/AutoPlay.h"
#include "src/profile/PlayerInfo.h"
#include "src/ui/UIButtons.h"
#include "tests/ui/UIFrameworkWorld.h"

namespace ui_framework_test {
namespace {

class AutoPlayGameOverTest : public UIFrameworkWorld {
 protected:
  // Past the first run's guide: a new player would follow the finger back to the menu.
  void PastTheGuide() { PlayerInfo::Instance().tutorialStep(5); }
  GameObject* Button(TestScreen* screen, const std::string& name, float y) {
    GameObject* go = GameObject::Create(name, screen->transform());
    go->transform()->SetLocalPosition(Vector3(0, y, 0));
    go->AddComponent<UIWidget>()->SetDimensions(200, 80);
    go->AddComponent<UICollider>();
    return go;
  }
};

TEST_F(AutoPlayGameOverTest, ALongExitIsNeitherClaimedAgainNorLeftTwice) {
  PastTheGuide();
  // The result screen leaves over three seconds of its exit state once Restart is tapped.
  TestScreen* over = AddScreen("GameoverUI", Transition::Animator, false, 3.0f);
  Button(over, "Claim", 150);
  auto* restart = Button(over, "Restart", -150)->AddComponent<UIButtonChangeScreen>();
  restart->screenChangeType = UIButtonChangeScreen::ScreenChangeType::SwitchScreen;
  restart->ScreenNameToOpen = "IngameUI";
  AddScreen("IngameUI");
  over->Init();
  controller->SwitchScreen("GameoverUI");
  Step(60);
  ASSERT_EQ(controller->GetTopScreenName(), "GameoverUI");

  GameObject* go = GameObject::Create("AutoPlay");
  auto* bot = go->AddComponent<AutoPlay>();
  bot->runs = 0;
  bot->doubleCoins = false;
  bot->quitWhenDone = false;
  for (int i = 0; i < 600 && controller->GetTopScreenName() != "IngameUI"; ++i) Step();
  EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
  EXPECT_EQ(log->Count("autoplay: tap Claim"), 1) << "the result is claimed once";
  EXPECT_EQ(log->Count("autoplay: tap Restart"), 1) << "the way out is taken once";
  EXPECT_EQ(bot->tally().runsStarted, 1);
}

// A Restart tap that is lost (a popup came up under the finger) is tapped again after a while;
// the result is still claimed once and the run counted once.
TEST_F(AutoPlayGameOverTest, ALostRestartIsTappedAgainWithoutASecondClaim) {
  PastTheGuide();
  TestScreen* over = AddScreen("GameoverUI");
  Button(over, "Claim", 150);
  Button(over, "Restart", -150);  // takes the tap and does nothing
  over->Init();
  controller->SwitchScreen("GameoverUI");
  Step(5);
  GameObject* go = GameObject::Create("AutoPlay");
  auto* bot = go->AddComponent<AutoPlay>();
  bot->runs = 0;
  bot->doubleCoins = false;
  bot->quitWhenDone = false;
  Step(700);
  EXPECT_EQ(controller->GetTopScreenName(), "GameoverUI");
  EXPECT_EQ(log->Count("autoplay: tap Claim"), 1);
  EXPECT_EQ(log->Count("autoplay: tap Restart"), 2) << "tried again once the wait ran out";
  EXPECT_EQ(bot->tally().runsStarted, 1);
}

}  // namespace
}  // namespace ui_framework_test
