// Template buttons, the footer and the currency bar.

#include <gtest/gtest.h>

#include "src/app/OrbisSdk.h"
#include "src/profile/PlayerInfo.h"
#include "src/rewards/GlobalShow.h"
#include "src/run/GameStats.h"
#include "src/run/SaveMeManager.h"
#include "src/ui/CoinBoxSizer.h"
#include "src/ui/UIButtons.h"
#include "src/ui/UIFooterHandler.h"
#include "tests/ui/UIFrameworkWorld.h"

namespace ui_framework_test {
namespace {

// Runs the template buttons, the footer and the currency bar in the headless UI world and checks
// what they leave behind: the top screen or popup, the log, the sent statistics and the sprites.
// Buttons are built on a test screen and driven either through the pointer or by calling their
// methods directly, which skips hit testing. The footer and the bar are assembled field by field
// on a switched-off object and then activated. Some results sit in static state, such as the
// statistics list and the save-me counter, so tests clear or seed it before they compare.
class UIButtonsTest : public UIFrameworkWorld {
 protected:
  // The widget gives the button its 200 x 80 area and the collider lets the pointer hit it. The
  // object's name is the key that Tap looks up later.
  template <class B>
  B* ButtonOn(TestScreen* screen, const std::string& name) {
    GameObject* go = GameObject::Create(name, screen->transform());
    go->AddComponent<UIWidget>()->SetDimensions(200, 80);
    go->AddComponent<UICollider>();
    return go->AddComponent<B>();
  }
  // The assertion sits in a helper, so a failed tap leaves Tap but not the calling test. The two
  // steps give the UI frames to act before the caller checks the result.
  void Tap(const std::string& name) {
    ASSERT_TRUE(UIEventSystem::Get(*world).TapObject(name)) << name;
    Step(2);
  }
};

TEST_F(UIButtonsTest, ChangeScreenButtonsOpenByNameAndTheirType) {
  Game* game = AddRunController();
  TestScreen* menu = AddScreen("FrontUI");
  AddScreen("IngameUI");
  AddScreen("MapPopup", Transition::None, true);
  AddScreen("Task_popup", Transition::None, true);
  controller->SwitchScreen("FrontUI");
  auto* queueMap = ButtonOn<UIButtonChangeScreen>(menu, "QueueMap");
  // The queue and push buttons name the same popup and differ just in type. With a run controller
  // present, queueing the map starts a run, while pushing it still opens the popup.
  queueMap->screenChangeType = UIButtonChangeScreen::ScreenChangeType::QueuePopup;
  queueMap->ScreenNameToOpen = "MapPopup";
  Tap("QueueMap");
  EXPECT_TRUE(controller->IsPopupQueueEmpty());  // a run starts instead
  EXPECT_TRUE(game->IsInGame.Value());
  EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
  // The run has put IngameUI on top, so the menu must come back before a new button on it can be
  // tapped.
  controller->SwitchScreen("FrontUI");
  auto* pushMap = ButtonOn<UIButtonChangeScreen>(menu, "PushMap");
  pushMap->screenChangeType = UIButtonChangeScreen::ScreenChangeType::PushPopup;
  pushMap->ScreenNameToOpen = "MapPopup";
  Tap("PushMap");
  EXPECT_EQ(controller->GetCurrentPopupName(), "MapPopup");
  controller->ClosePopup();
  // The close button waits while the mission panel plays its progress animation.
  controller->QueuePopup("Task_popup");
  // The cast holds because AddScreen stores a TestScreen in the cache under this name.
  TestScreen* tasks = static_cast<TestScreen*>(controller->GetScreenFromCache("Task_popup"));
  auto* close = ButtonOn<UIButtonChangeScreen>(tasks, "Close");
  close->screenChangeType = UIButtonChangeScreen::ScreenChangeType::ClosePopup;
  // AddScreen already called Init, but before the close button existed, so it is called again with
  // the button in place.
  tasks->Init();
  // The flag is static and shared with other tests. It is cleared below through
  // TaskInMoving(false), which both lets the second tap close the popup and leaves no block
  // behind.
  GlobalShow::missionInMoving() = true;
  Tap("Close");
  EXPECT_EQ(controller->GetCurrentPopupName(), "Task_popup");
  GlobalShow::TaskInMoving(false);
  Tap("Close");
  EXPECT_TRUE(controller->IsPopupQueueEmpty());
  // An empty name is reported and still asked for (the controller ignores it).
  auto* empty = ButtonOn<UIButtonChangeScreen>(menu, "Empty");
  // Send is called without a tap, and ScreenNameToOpen still has its default, so this reaches the
  // empty-name branch directly.
  empty->Send();
  EXPECT_TRUE(log->Contains("Empty tried to send an empty Change Screen message"));
  EXPECT_EQ(controller->GetTopScreenName(), "FrontUI");
  // Disabled or switched off in its template: only the pause flag is set.
  auto* pause = ButtonOn<UIButtonChangeScreen>(menu, "Pause");
  pause->ScreenNameToOpen = "PauseUI";
  // Disabling a component does not stop direct calls to it, so Send still runs and its disabled
  // branch can be observed through the flag on the run controller.
  pause->SetEnabled(false);
  pause->Send();
  EXPECT_TRUE(game->wasButtonClicked);
}

TEST_F(UIButtonsTest, TriggersChooseWhichPointerEventSends) {
  TestScreen* menu = AddScreen("FrontUI");
  AddScreen("Shop");
  controller->SwitchScreen("FrontUI");
  auto* onRelease = ButtonOn<UIButtonChangeScreen>(menu, "Shop");
  onRelease->ScreenNameToOpen = "Shop";
  onRelease->trigger = UIBasicButton::Trigger::OnPress;
  UIEventSystem& events = UIEventSystem::Get(*world);
  Vector2 p;
  // The button and the screen are both named "Shop", so the point is looked up by object rather
  // than by name.
  ASSERT_TRUE(events.ScreenPointOf(onRelease->gameObject(), p));
  pointer->Press(p);
  Step(1);
  EXPECT_EQ(controller->GetTopScreenName(), "Shop");  // on the press, before any release
  // Releasing ends the press, so the pointer is not left held down when the test finishes.
  pointer->Release(p);
  Step(1);
}

TEST_F(UIButtonsTest, GameButtonsStartRunsAndSendTheirEvents) {
  TestScreen* over = AddScreen("GameoverUI");
  AddScreen("IngameUI");
  controller->SwitchScreen("GameoverUI");
  // The statistics list is static and the test compares the full sequence, so entries sent earlier
  // must be dropped first.
  OrbisSdk::SentStatistics().clear();
  auto* go = ButtonOn<UIGameOverScreenButton>(over, "Go");
  go->messageType = UIButtonGame::GameMessage::StartNewRun;
  Tap("Go");  // no run controller: back to the game-over screen and an error
  EXPECT_TRUE(log->Contains("UIGameOverScreenButton:Send"));
  EXPECT_EQ(controller->GetTopScreenName(), "GameoverUI");
  Game* game = AddRunController();
  // A non-zero start value makes the later check for 0 prove that starting the run resets the
  // counter.
  SaveMeManager::_numberInCurrentRun() = 2;
  Tap("Go");
  EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
  EXPECT_TRUE(game->IsInGame.Value()) << "a new run started";
  EXPECT_EQ(SaveMeManager::_numberInCurrentRun(), 0) << "with fresh save-me counters";
  Names events;
  for (auto& s : OrbisSdk::SentStatistics()) events.push_back(s.c);
  // The click is counted even when no run can start: the first entry comes from the tap without a
  // run controller, the second from the tap that worked.
  EXPECT_EQ(events, (Names{"Settle_go_click", "Settle_go_click"}));
  // The menu's start button at tutorial step 0.
  OrbisSdk::SentStatistics().clear();
  controller->SwitchScreen("GameoverUI");
  go->messageType = UIButtonGame::GameMessage::MainGo;
  go->Send();
  // The local list still holds the two names from the first half, so clearing the static list
  // alone would not be enough.
  events.clear();
  for (auto& s : OrbisSdk::SentStatistics()) events.push_back(s.c);
  EXPECT_EQ(events, (Names{"Main_go_click", "tunnel_run_player"}));
  EXPECT_TRUE(GameStats::GuideNewVersion());
  // Calling back() on an empty list is undefined, so the test stops here if nothing was sent.
  ASSERT_FALSE(OrbisSdk::SentAnalytics().empty());
  EXPECT_EQ(OrbisSdk::SentAnalytics().back().op, "FisrtStatic");
  EXPECT_EQ(OrbisSdk::SentAnalytics().back().name, "Guide_Start_Go");
}

TEST_F(UIButtonsTest, CountButtonsSendOneEventPerId) {
  TestScreen* menu = AddScreen("FrontUI");
  controller->SwitchScreen("FrontUI");
  auto* count = ButtonOn<UIButtonSendCount>(menu, "Count");
  // Each id is joined to the panel string with an underscore, so "endless_chose" and "menu" give
  // "endless_chose_menu". One tap sends both events in list order.
  count->IdString = {"endless_chose", "map_open"};
  count->toPanelString = "menu";
  OrbisSdk::SentStatistics().clear();
  Tap("Count");
  Names events;
  for (auto& s : OrbisSdk::SentStatistics()) events.push_back(s.c);
  EXPECT_EQ(events, (Names{"endless_chose_menu", "map_open_menu"}));
  EXPECT_EQ(GameStats::Instance().GameoverMenuBackMainTimes, 2);
  count->IdString.clear();
  count->OnClick();
  EXPECT_TRUE(log->Contains("Idstring is null!!"));
}

TEST_F(UIButtonsTest, PressedStyledButtonsDarkenTheirFill) {
  EXPECT_EQ(UIButtonOverlayOff::Darkened(GlobalColors::PRIMARY_ACTION_COLOR), Rgba(40, 127, 13));
  // Each channel drops by 30 and stops at 0: 100 becomes 70, 20 would be -10 and becomes 0, and
  // 240 becomes 210.
  Color c = UIButtonOverlayOff::Darkened(Rgba(100, 20, 240));
  EXPECT_EQ(c, Rgba(70, 0, 210));
  TestScreen* menu = AddScreen("FrontUI");
  controller->SwitchScreen("FrontUI");
  GameObject* go = GameObject::Create("Styled", menu->transform());
  go->AddComponent<UIWidget>()->SetDimensions(100, 50);
  go->AddComponent<UICollider>();
  GameObject* fill = GameObject::Create("Fill", go->transform());
  auto* fillSprite = fill->AddComponent<UISprite>();
  auto* b = go->AddComponent<UIButtonOverlayOff>();
  // The fill is assigned before the type is set, because SetButtonType colours it at once, with no
  // frame in between.
  b->fillSprite = fillSprite;
  b->SetButtonType(UIButtonOverlayOff::ButtonType::Primary);
  EXPECT_EQ(fillSprite->color, GlobalColors::PRIMARY_ACTION_COLOR);
  Vector2 p;
  ASSERT_TRUE(UIEventSystem::Get(*world).ScreenPointOf(go, p));
  pointer->Press(p);
  // Thirty frames pass before the exact comparison, so it sees the settled colour. The same wait
  // follows the release.
  Step(30);
  EXPECT_EQ(fillSprite->color, Rgba(40, 127, 13));
  pointer->Release(p);
  Step(30);
  EXPECT_EQ(fillSprite->color, GlobalColors::PRIMARY_ACTION_COLOR);
  // Selecting a button also switches its collider off, so the pointer can no longer hit it.
  b->GoToSelectedState();
  EXPECT_EQ(fillSprite->color, GlobalColors::PRIMARY_ACTION_COLOR_SELECTED);
  EXPECT_FALSE(go->GetComponent<UICollider>()->enabled());
  b->SetButtonType(UIButtonOverlayOff::ButtonType::Custom);
  b->GoToSelectedState();
  EXPECT_TRUE(log->Contains("No 'selected' color found for button type: Custom"));
  // The lock outranks the state change: GoToNormalState leaves the collider off while the button
  // is locked.
  b->LockState(true);
  b->GoToNormalState();
  EXPECT_FALSE(go->GetComponent<UICollider>()->enabled());
}

TEST_F(UIButtonsTest, FooterFillsTheSelectedButtonAndHidesIdleBadges) {
  TestScreen* menu = AddScreen("CharacterScreen");
  controller->SwitchScreen("CharacterScreen");
  GameObject* f = GameObject::Create("Footer", menu->transform());
  // The object stays off while its sprites, tips and icons are assigned, since activation runs the
  // footer's start-up code, which would otherwise meet unset fields.
  f->SetActive(false);
  auto* footer = f->AddComponent<UIFooterHandler>();
  FootItem* items[] = {&footer->character, &footer->helm, &footer->upgrade, &footer->store};
  for (FootItem* item : items) {
    item->fill = GameObject::Create("fill", f->transform())->AddComponent<UISprite>();
    item->fillIcon = GameObject::Create("icon", f->transform())->AddComponent<UISprite>();
  }
  footer->upgrade_unfill = GameObject::Create("unfill", f->transform())->AddComponent<UISprite>();
  for (int i = 0; i < 3; ++i) {
    footer->tips.emplace_back(GameObject::Create("tip", f->transform())->AddComponent<UISprite>());
    footer->unicon.emplace_back(GameObject::Create("unicon", f->transform()));
  }
  GameObject::Create("lab", footer->tips[2]->transform())->AddComponent<UILabel>();
  f->SetActive(true);
  // Number 3 selects the upgrade button, the third in the array above. Number 9 matches no button,
  // so the previous fill is switched off and the case is logged.
  footer->OnButtonClick(3);
  EXPECT_FALSE(footer->character.fill->enabled());
  EXPECT_TRUE(footer->upgrade.fill->enabled());
  EXPECT_TRUE(footer->upgrade.fillIcon->enabled());
  footer->OnButtonClick(9);
  EXPECT_FALSE(footer->upgrade.fill->enabled());
  EXPECT_TRUE(log->Contains("No button was selected in the footer?"));
  // Nothing affordable on a new profile: the upgrade badge is hidden.
  EXPECT_FALSE(footer->tips[2]->enabled());
  EXPECT_EQ(footer->upgrade.fill->spriteName, "foot_btn_on");
  EXPECT_EQ(footer->upgrade_unfill->spriteName, "foot_btn_off");
  EXPECT_FALSE(footer->unicon[0]->ActiveSelf());  // on the character screen itself
  EXPECT_TRUE(footer->unicon[1]->ActiveSelf());
}

TEST_F(UIButtonsTest, CurrencyBarCountsUpExperienceAcrossLevels) {
  GameObject* bar = GameObject::Create("Bar", rootObject->transform());
  bar->SetActive(false);
  auto* box = bar->AddComponent<CoinBoxSizer>();
  auto group = [&](const char* name) { return GameObject::Create(name, bar->transform()); };
  box->_coinsParent = group("Coins");
  box->_keysParent = group("Keys");
  box->_levelParent = group("Level");
  box->coinAmountLabel =
      GameObject::Create("c", box->_coinsParent->transform())->AddComponent<UILabel>();
  box->keyAmountLabel =
      GameObject::Create("k", box->_keysParent->transform())->AddComponent<UILabel>();
  box->levelAmountLabel =
      GameObject::Create("l", box->_levelParent->transform())->AddComponent<UILabel>();
  bar->SetActive(true);
  PlayerInfo& profile = PlayerInfo::Instance();
  profile.amountOfCoins(120);
  box->Init(true, true, true, true, true);
  EXPECT_EQ(box->coinAmountLabel->text, "120");
  EXPECT_EQ(box->levelAmountLabel->text, "LV. " + std::to_string(profile.amountOfLevel()));
  profile.AddCoins(5);
  EXPECT_EQ(box->coinAmountLabel->text, "125");  // follows the balance
  box->updateAutomatically(false);
  profile.AddCoins(5);
  EXPECT_EQ(box->coinAmountLabel->text, "125");
  // Automatic updates are off, so the label has missed the last 5 coins. Refresh brings it to 130,
  // and AddCoins(30) then counts up from there to 160.
  box->Refresh();
  box->AddCoins(30);
  EXPECT_EQ(box->coinAmountLabel->text, "160");
  // Level 1 needs 8, level 2 needs 37: 50 experience pass two levels and leave 5.
  box->_originLevelAmount = 1;
  box->_originExpAmount = 0;
  // AddExps changes the label but leaves the two origin fields alone; AddOriginExps moves those.
  // From level 1 with 0, 50 - 8 = 42 and 42 - 37 = 5, which gives level 3 with 5 left.
  box->AddExps(50);
  EXPECT_EQ(box->levelAmountLabel->text, "LV. 3");
  box->AddOriginExps(50);
  EXPECT_EQ(box->_originLevelAmount, 3);
  EXPECT_EQ(box->_originExpAmount, 5);
  // A hidden group shows no count-up.
  box->_keysParent->SetActive(false);
  // With its group hidden the label keeps the profile's balance, and the 9 is not added to it.
  box->AddKeys(9);
  EXPECT_EQ(box->keyAmountLabel->text, std::to_string(profile.amountOfKeys()));
}

}  // namespace
}  // namespace ui_framework_test
