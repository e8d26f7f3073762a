// The menu side of a new player's tutorial on the real main scene: each step's finger and
// bubble on the menu, the cloned-button lessons of the menu, the character screen and the scene
// picker followed tap by tap, the missions' tutorial pop-up and its buttons, the missions'
// free-skip pointer, the picker's badge by level, and the bar shine that speeds up as the
// picker's load fills.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Enum.h"
#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIProgressBar.h"
#include "engine/ui/UITweener.h"
#include "src/app/DesktopAdBridge.h"
#include "src/app/OrbisSdk.h"
#include "src/meta/CharacterScreen.h"
#include "src/meta/TaskList.h"
#include "src/meta/UIShopScreen.h"
#include "src/meta/TaskPopup.h"
#include "src/profile/Characters.h"
#include "src/profile/DateTime.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Game.h"
#include "src/ui/MainScreen.h"
#include "src/ui/MapPopup.h"
#include "src/ui/TutorialButton.h"
#include "src/ui/TutorialPanel.h"
#include "src/ui/UIScreenController.h"
#include "tests/support/WorldFixture.h"

namespace {

using engine::GameObject;

class MenuTutorialTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    savedW_ = engine::Screen::Width();
    savedH_ = engine::Screen::Height();
    engine::Screen::SetSize(540, 960);
    UIScreenController::isGetBtnPressed = false;
    Clock::SetFixed(DateTime::FromCivil(2026, 3, 10, 12));
    MapPopup::GoBtnTutorial() = false;
  }
  void TearDown() override {
    MapPopup::GoBtnTutorial() = false;
    engine::Screen::SetSize(savedW_, savedH_);
    WorldFixture::TearDown();
  }

  // A profile at the tutorial step, then the main scene with the menu in.
  void Load(int step, int best = 0) {
    Characters::LoadFile();
    PlayerInfo& p = PlayerInfo::Instance();
    p.tutorialStep(step);
    if (best > 0) p.highestScore(best);
    engine::ScriptedInput::Install(*world);
    ASSERT_TRUE(engine::SceneManager::LoadScene("FrontUIPreview"));
    Step(3);
    controller = UIScreenController::Instance();
    ASSERT_NE(controller, nullptr);
    OrbisSdk::Instance().JO = std::make_shared<DesktopAdBridge>();
    Step(40);
  }
  // The run given up through the controller's way back to the menu.
  void BackToMenu() {
    controller->GoToMainMenuFromGame(nullptr);
    Step(60);
  }
  MainScreen* Menu() const {
    return static_cast<MainScreen*>(controller->GetScreenFromCache("FrontUI"));
  }
  TutorialPanel* Panel() const {
    return dynamic_cast<TutorialPanel*>(controller->GetScreenFromCache("TutorialPanel"));
  }
  // What the overlay's finger points at, none while it does not show.
  GameObject* FingerTarget() const {
    TutorialPanel* p = Panel();
    return p ? p->Target() : nullptr;
  }
  // A tap where the finger points, as a player follows it; false without a finger.
  bool TapFinger() {
    GameObject* target = FingerTarget();
    engine::Vector2 at;
    if (!target || !engine::ui::UIEventSystem::Get().ScreenPointOf(target, at)) return false;
    engine::ui::UIEventSystem::Get().Script().Tap(at);
    Step(2);
    return true;
  }
  bool Tap(const std::string& name) {
    bool found = engine::ui::UIEventSystem::Get().TapObject(name);
    Step(2);
    return found;
  }
  // The bubble shown on the menu, "" for none.
  std::string ShownTip() const {
    std::string shown;
    for (const auto& t : Menu()->tutorialTips)
      if (t && t->ActiveInHierarchy()) shown += t->Name();
    return shown;
  }
  static float Distance(GameObject* a, GameObject* b) {
    return (a->transform()->Position() - b->transform()->Position()).Magnitude();
  }

  UIScreenController* controller = nullptr;

 private:
  int savedW_ = 0, savedH_ = 0;
};

// The menu's fingers by step: at the chest and missions steps the menu's own finger points at
// the button; at the character step the overlay's finger points at a copy of the button, the
// button itself hidden. A played profile keeps its step (the menu no longer skips the lessons).
TEST_F(MenuTutorialTest, EachStepPointsAtItsButtonWithItsBubble) {
  struct Case {
    int step;
    const char* tip;
  };
  for (const Case& c : {Case{1, "TutorialTip1"}, Case{2, "TutorialTip2"}, Case{4, "TutorialTip4"}}) {
    SCOPED_TRACE(c.step);
    TearDown();
    SetUp();
    Load(c.step, 2500);
    PlayerInfo& p = PlayerInfo::Instance();
    MainScreen* menu = Menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(p.tutorialStep(), c.step) << "a best score does not skip the tutorial";
    EXPECT_FALSE(p.tutorialCompleted()) << "complete only from step 5";
    EXPECT_EQ(ShownTip(), c.tip);
    EXPECT_EQ(menu->gameobjectsToTween.front()->ActiveSelf(), c.step > 2)
        << "the side columns wait for the end of the first lessons";
    if (c.step == 1) {
      GameObject* target = FingerTarget();
      ASSERT_NE(target, nullptr);
      EXPECT_EQ(target->Name(), "CharBtn");
      EXPECT_NE(target, menu->charBtn.Get());
      EXPECT_FALSE(menu->charBtn->ActiveSelf());
      EXPECT_LT(Distance(target, menu->charBtn.Get()), 0.01f) << "the copy stands in its place";
      EXPECT_FALSE(menu->tutorialRoot->ActiveSelf());
      continue;
    }
    GameObject* button = c.step == 2 ? menu->chestBtn.Get() : menu->taskBtn.Get();
    EXPECT_TRUE(button->ActiveInHierarchy()) << "the finger points at a button that shows";
    ASSERT_TRUE(menu->finger->ActiveInHierarchy());
    float d = Distance(menu->finger.Get(), button);
    EXPECT_GT(d, 0.0f);
    EXPECT_LT(d, 1.0f);
  }
}

// Step 1 walked as a player does: the character button's copy opens the character screen,
// whose lesson goes skill button, first use button, panel close, play; the run starts at step 5
// and the next scene picker points at its play button, whose copy writes the update hint.
TEST_F(MenuTutorialTest, TheCharacterLessonLeadsIntoARunAndThePickerHint) {
  Load(1, 900);
  PlayerInfo& p = PlayerInfo::Instance();
  std::vector<std::string> followed;
  ASSERT_TRUE(TapFinger());
  Step(40);
  ASSERT_EQ(controller->GetTopScreenName(), "CharacterScreen");
  EXPECT_EQ(ShownTip(), "") << "the menu's bubble goes with the menu";
  for (int i = 0; i < 4 && controller->GetTopScreenName() == "CharacterScreen"; ++i) {
    GameObject* target = FingerTarget();
    ASSERT_NE(target, nullptr) << "lesson step " << i + 1;
    followed.push_back(target->Name());
    ASSERT_TRUE(TapFinger());
    Step(20);
  }
  EXPECT_EQ(followed, (std::vector<std::string>{"Skill_button", "fill", "CloseBtn", "PlayBtn"}));
  EXPECT_EQ(controller->GetTopScreenName(), "IngameUI");
  EXPECT_EQ(p.tutorialStep(), 5);
  EXPECT_TRUE(CharacterScreen::GoBtnTutorial());
  EXPECT_EQ(FingerTarget(), nullptr) << "no finger over the run";

  // Back in the menu (the run given up): the picker opens with the finger on its play button.
  BackToMenu();
  ASSERT_EQ(controller->GetTopScreenName(), "FrontUI");
  EXPECT_EQ(Menu()->tutorialRoot.Get(), nullptr) << "step 5 destroys the menu's overlay";
  for (const auto& g : Menu()->gameobjectsToTween)
    EXPECT_TRUE(g->ActiveSelf()) << g->Name() << " shows once the lessons are done";
  controller->PushPopup("MapPopup");
  Step(20);
  GameObject* target = FingerTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Name(), "PlayBtn");
  EXPECT_FALSE(CharacterScreen::GoBtnTutorial()) << "read once";
  ASSERT_TRUE(TapFinger());
  Step(20);
  EXPECT_EQ(engine::Prefs::GetInt("tutorialUpdate", 0), 1);
  EXPECT_EQ(FingerTarget(), nullptr);
  EXPECT_EQ(controller->GetTopScreenName(), "IngameUI") << "the copy plays as the button does";
}

// Starting the run from the start button at step 1 leaves no finger over the run; the next show
// of the menu brings the character lesson back.
TEST_F(MenuTutorialTest, AnUntakenCharacterFingerLeavesWithTheMenu) {
  Load(1);
  ASSERT_NE(FingerTarget(), nullptr);
  ASSERT_TRUE(Tap("GoBtn"));
  Step(40);
  ASSERT_EQ(controller->GetTopScreenName(), "IngameUI");
  EXPECT_EQ(FingerTarget(), nullptr);
  EXPECT_TRUE(Menu()->charBtn->ActiveSelf()) << "the button itself is back for the next show";
  BackToMenu();
  ASSERT_EQ(controller->GetTopScreenName(), "FrontUI");
  GameObject* target = FingerTarget();
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->Name(), "CharBtn");
  EXPECT_EQ(PlayerInfo::Instance().tutorialStep(), 1);
}

// Step 2 walked as a player does: the chest button opens the shop with its free chest ready,
// the free chest's cell opens its preview, whose button the finger points at; opening the
// free chest moves the tutorial to step 3.
TEST_F(MenuTutorialTest, TheChestStepLeadsToTheFreeChest) {
  Load(2);
  PlayerInfo& p = PlayerInfo::Instance();
  ASSERT_TRUE(Tap("ChestBtn"));
  Step(40);
  std::string shop = controller->GetTopScreenName();
  UIChestButton* free = nullptr;
  for (UIChestButton* b : controller->GetScreenFromCache(shop)->GetComponentsInChildren<UIChestButton>())
    if (b->freeGo && b->freeGo->ActiveInHierarchy()) free = b;
  ASSERT_NE(free, nullptr) << "the free chest is ready on " << shop;
  engine::Vector2 at;
  ASSERT_TRUE(engine::ui::UIEventSystem::Get().ScreenPointOf(free->boxCollider->gameObject(), at));
  engine::ui::UIEventSystem::Get().Script().Tap(at);
  Step(40);
  ASSERT_EQ(controller->GetCurrentPopupName(), "BoxPreviewPopup");
  ASSERT_NE(FingerTarget(), nullptr) << "the preview points at its button";
  ASSERT_TRUE(TapFinger());
  Step(20);
  EXPECT_EQ(p.tutorialStep(), 3);
  EXPECT_EQ(FingerTarget(), nullptr);
}

// A finished mission at step 3 opens the missions' tutorial pop-up: Later leaves the finger on
// the missions button, Ok opens the missions, which ends the tutorial.
TEST_F(MenuTutorialTest, TheMissionsPopupLeadsToTheMissions) {
  for (const char* button : {"Later", "Ok"}) {
    SCOPED_TRACE(button);
    TearDown();
    SetUp();
    PlayerInfo::Instance().hasTaskCompleted(true);
    Load(3);
    PlayerInfo& p = PlayerInfo::Instance();
    ASSERT_EQ(p.tutorialStep(), 4);
    ASSERT_EQ(controller->GetCurrentPopupName(), "TutorialTasksPopup");
    ASSERT_TRUE(Tap(button));
    Step(40);
    if (std::string(button) == "Later") {
      EXPECT_EQ(controller->GetCurrentPopupName(), "");
      EXPECT_EQ(p.tutorialStep(), 4);
      EXPECT_TRUE(Menu()->finger->ActiveInHierarchy());
      EXPECT_EQ(ShownTip(), "TutorialTip4");
    } else {
      EXPECT_EQ(controller->GetCurrentPopupName(), "Task_popup");
      EXPECT_EQ(p.tutorialStep(), 5);
    }
  }
}

// While the next mission set is waited for and the free skip is unspent, the mission popup
// opened from the menu points at a copy of its free-skip button; following the finger spends
// the skip and starts the next set. The pointer shows once per popup.
TEST_F(MenuTutorialTest, TheMissionsFreeSkipPointerSpendsTheSkip) {
  Load(5);
  PlayerInfo& p = PlayerInfo::Instance();
  p.waitingNextTaskSet(true);
  p.hasFreeToNextTaskSet(false);
  LevelExpManager::Instance().SetNewTime();
  int set = p.currentTaskSet();
  controller->CloseAllPopups();
  Step(20);
  ASSERT_TRUE(Tap("TaskBtn"));
  Step(40);
  ASSERT_EQ(controller->GetCurrentPopupName(), "Task_popup");
  auto* popup = dynamic_cast<TaskPopup*>(controller->GetScreenFromCache("Task_popup"));
  ASSERT_NE(popup, nullptr);
  GameObject* target = FingerTarget();
  ASSERT_NE(target, nullptr) << "the finger points at the free skip";
  EXPECT_EQ(target->Name(), popup->taskList->freeGo->Name());
  EXPECT_NE(target, popup->taskList->freeGo.Get()) << "at a copy";
  ASSERT_TRUE(TapFinger());
  Step(5);
  EXPECT_TRUE(p.hasFreeToNextTaskSet());
  EXPECT_FALSE(p.waitingNextTaskSet());
  EXPECT_EQ(p.currentTaskSet(), set + 1);
  EXPECT_EQ(FingerTarget(), nullptr);
  // Waiting again with the skip unspent: this popup has shown its pointer already.
  p.waitingNextTaskSet(true);
  p.hasFreeToNextTaskSet(false);
  popup->taskList->AfterShow();
  EXPECT_EQ(FingerTarget(), nullptr);
}

// The picker's "new" badge on the menu waits for level 5 and goes once the Mine was chosen.
TEST_F(MenuTutorialTest, ThePickersBadgeWaitsForLevelFiveUntilTheMineIsChosen) {
  struct Case {
    int level;
    bool mineChosen;
    bool shown;
  };
  for (const Case& c : {Case{3, false, false}, Case{6, false, true}, Case{6, true, false}}) {
    SCOPED_TRACE(std::to_string(c.level) + (c.mineChosen ? " chosen" : ""));
    TearDown();
    SetUp();
    PlayerInfo::Instance().amountOfLevel(c.level);
    if (c.mineChosen) engine::Prefs::SetInt("tutorialMap", 1);
    Load(5);
    EXPECT_EQ(Menu()->MapTutorial->ActiveSelf(), c.shown);
  }
}

// Each kind of tutorial pop-up button: what Ok does, and the front pop-up closed in every case.
TEST_F(MenuTutorialTest, TutorialButtonsActByTheirKindAndCloseThePopup) {
  using T = TutorialButton::TutorialPopupType;
  using A = TutorialButton::ButtonAction;
  struct Case {
    A action;
    T type;
    const char* queued;  // the pop-up waiting behind, "" for none
    int helmets;         // helmets gained
    bool error;
  };
  const Case cases[] = {
      {A::Ok, T::Tasks1, "Task_popup", 0, false},
      {A::Ok, T::Tasks2, "Task_popup", 0, false},
      {A::Ok, T::ChangeLogEndGame, "Task_popup", 0, false},
      {A::Ok, T::Helmets, "HelmetPopup", 3, false},
      {A::Ok, T::ChangeLog, "", 0, false},
      {A::Ok, T::_notSet, "", 0, true},
      {A::Cancel, T::Helmets, "", 0, false},
  };
  Load(5);
  PlayerInfo& p = PlayerInfo::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.type) + std::string(" ") + engine::EnumName(c.action));
    controller->CloseAllPopups();
    Step(20);
    controller->PushPopup("TutorialTasksPopup");
    Step(20);
    GameObject* go = GameObject::Create("Probe");
    auto* b = go->AddComponent<TutorialButton>();
    b->buttonAction = c.action;
    b->tutorialType = c.type;
    int helmets = p.GetUpgradeAmount(PropType::helmet);
    log->Clear();
    b->OnClick();
    Step(20);
    EXPECT_EQ(controller->GetCurrentPopupName(), c.queued) << "the tutorial pop-up closed";
    EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet) - helmets, c.helmets);
    bool logged = false;
    for (const auto& e : log->Entries())
      logged |= e.message == "tutorialType was not defined in Probe";
    EXPECT_EQ(logged, c.error);
    engine::Destroy(go);
  }
}

// The picker's loading bar: its shine's tween takes 2 s empty, 0.5 s full.
TEST_F(MenuTutorialTest, TheLoadingBarsShineSpeedsUpAsItFills) {
  Load(5);
  controller->PushPopup("MapPopup");
  Step(20);
  auto* map = dynamic_cast<MapPopup*>(controller->GetScreenFromCache("MapPopup"));
  ASSERT_NE(map, nullptr);
  engine::ui::UIProgressBar* bar = map->slider_forestB.Get();
  ASSERT_NE(bar, nullptr);
  bar->gameObject()->SetActive(true);  // as a scene change shows it
  Step(1);
  auto* shine = bar->GetComponentInChildren<engine::ui::UITweener>(true);
  ASSERT_NE(shine, nullptr);
  for (auto [value, duration] : {std::pair{1.0f, 0.5f}, {0.5f, 1.25f}, {0.0f, 2.0f}}) {
    bar->SetValue(value);
    EXPECT_FLOAT_EQ(shine->duration, duration) << value;
  }
}

}  // namespace
