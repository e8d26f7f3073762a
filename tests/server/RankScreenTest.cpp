// The leaderboard screen through its template: the no-network popup without a server time, the
// tabs, and the loading popup's background press.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIRoot.h"
#include "src/profile/Strings.h"
#include "src/server/Cache.h"
#include "src/server/NetworkRequest.h"
#include "src/server/RankScreen.h"
#include "src/server/SecondManager.h"
#include "src/server/ServeTimeUpdate.h"
#include "src/ui/UIScreenController.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;

class RankScreenTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    if (Strings::Language().empty()) {
      Strings::documentFormat(Strings::DocumentFormat::CSV);
      Strings::Language("english");
    }
    engine::Application::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    GameObject* rootObject = GameObject::Create("UIRoot");
    rootObject->AddComponent<engine::ui::UIRoot>();
    GameObject* c = GameObject::Create("Controller", rootObject->transform());
    auto anchor = [&](const char* name) { return GameObject::Create(name, rootObject->transform()); };
    GameObject* background = anchor("Background");
    GameObject* screens = anchor("Screens");
    GameObject* popups = anchor("Popups");
    GameObject* superPopups = anchor("SuperPopups");
    c->SetActive(false);
    controller = c->AddComponent<UIScreenController>();
    controller->backgroundAnchor = background;
    controller->screenAnchor = screens;
    controller->popupAnchor = popups;
    controller->superPopupAnchor = superPopups;
    controller->root = rootObject->GetComponent<engine::ui::UIRoot>();
    c->SetActive(true);
    Step(1);
  }
  void TearDown() override {
    engine::Application::SetInternetReachability(engine::NetworkReachability::NotReachable);
    WorldFixture::TearDown();
  }
  RankScreen* Open() {
    controller->SwitchScreen("RankScreen");
    Step(30);
    return static_cast<RankScreen*>(controller->GetScreenFromCache("RankScreen"));
  }
  UIScreenController* controller = nullptr;
};

TEST_F(RankScreenTest, WithoutAServerTimeTheNoNetworkPopupShowsAndClosesAndNoListStarts) {
  RankScreen* s = Open();
  ASSERT_TRUE(s);
  EXPECT_EQ(controller->GetCurrentPopupName(), "NoNetworkPopup");
  EXPECT_EQ(s->titleLbl.Get()->text, "Leaderboard");
  EXPECT_EQ(s->connectLbl.Get()->text, "Connect");
  EXPECT_FALSE(s->highScore.Get()->isShow);
  EXPECT_EQ(s->currentType, RankPopupType::None);
  EXPECT_EQ(s->myRankCell.Get()->rankLbl.Get()->text, "--");
  Step(150);  // 1.5 s and the fade
  EXPECT_EQ(controller->GetCurrentPopupName(), "");
  EXPECT_EQ(controller->GetTopScreenName(), "RankScreen");
}

TEST_F(RankScreenTest, WithAServerTimeTheGlobalTabOpensAndTheTabsActAsBuilt) {
  ServeTimeUpdate::Instance().SetServerTime(1796817600);
  Cache::IsCacheAllRank(true);
  RankScreen* s = Open();
  ASSERT_TRUE(s);
  EXPECT_EQ(controller->GetCurrentPopupName(), "");
  EXPECT_EQ(s->currentType, RankPopupType::HighScore);
  EXPECT_TRUE(s->highScore.Get()->isShow);
  EXPECT_EQ(s->highScore.Get()->topRunList.size(), 31u);  // the packaged board and the player
  EXPECT_TRUE(s->toggles.Get()->global.Get()->isOn);
  EXPECT_FALSE(s->toggles.Get()->vip.Get()->gameObject()->ActiveSelf());
  s->ToggleVIPScrollView();
  EXPECT_EQ(s->currentType, RankPopupType::HighScore);
  s->ToggleFriendScrollView();
  EXPECT_EQ(s->currentType, RankPopupType::Friends);
  EXPECT_TRUE(s->toggles.Get()->global.Get()->isOn);  // the high-score tab stays lit
  EXPECT_FALSE(s->highScore.Get()->gameObject()->ActiveSelf());
  EXPECT_EQ(controller->GetCurrentPopupName(), "");  // no social log-in: no loading popup
}

TEST_F(RankScreenTest, HidingTheScreenClosesTheLoadingPopupWhichOnlyAPressCloses) {
  ServeTimeUpdate::Instance().SetServerTime(1796817600);
  RankScreen* s = Open();  // no cache today: a pull behind the loading popup
  ASSERT_TRUE(s);
  EXPECT_EQ(controller->GetCurrentPopupName(), "RankLoadingPopup");
  auto* loading = static_cast<RankLoadingPopup*>(controller->GetScreenFromCache("RankLoadingPopup"));
  ASSERT_TRUE(loading);
  loading->OnPress(false);
  Step(5);
  EXPECT_EQ(controller->GetCurrentPopupName(), "RankLoadingPopup");
  Step(5 * 60);  // the tip goes after its 4 s; the popup stays
  EXPECT_FALSE(loading->tipLbl.Get()->gameObject()->ActiveSelf());
  EXPECT_EQ(controller->GetCurrentPopupName(), "RankLoadingPopup");
  s->Hide();
  Step(30);
  EXPECT_EQ(controller->GetCurrentPopupName(), "");
  EXPECT_EQ(s->currentType, RankPopupType::None);
}

}  // namespace
