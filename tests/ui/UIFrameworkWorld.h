#pragma once
// A headless world with the navigation controller on a 720 x 1280 UI, and test screens built in
// code (put straight into the controller's cache, so no template is needed).

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/ui/SpringPosition.h"
#include "engine/ui/Tweens.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UIWidget.h"
#include "src/app/start/Wiring.h"
#include "src/run/Game.h"
#include "src/run/GameCamera.h"
#include "src/run/Running.h"
#include "src/run/SceneInstance.h"
#include "src/ui/UIBaseScreen.h"
#include "src/ui/UIScreenController.h"
#include "tests/support/WorldFixture.h"

namespace ui_framework_test {

using namespace engine;
using namespace engine::ui;

// What a test saw, in order.
using Names = std::vector<std::string>;

// A screen that records what the base asked of it.
class TestScreen : public UIBaseScreen {
  ENGINE_COMPONENT(TestScreen)

 public:
  void AfterShow() override {
    UIBaseScreen::AfterShow();
    ++afterShows;
    calls.push_back("AfterShow");
  }
  void PrepareHide() override {
    UIBaseScreen::PrepareHide();
    calls.push_back("PrepareHide");
  }
  void Hide() override {
    calls.push_back("Hide");
    UIBaseScreen::Hide();
  }
  void GainFocus() override {
    calls.push_back("GainFocus");
    UIBaseScreen::GainFocus();
  }
  void LooseFocus() override {
    calls.push_back("LooseFocus");
    UIBaseScreen::LooseFocus();
  }
  void Show() override {
    calls.push_back("Show");
    UIBaseScreen::Show();
  }
  int afterShows = 0;
  std::vector<std::string> calls;
};

enum class Transition { None, Tween, Animator };

class UIFrameworkWorld : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    WireScreenHooks();  // the screens reach the meta-game and the rewards as at start-up
    savedW_ = Screen::Width();
    savedH_ = Screen::Height();
    Screen::SetSize(720, 1280);
    UIScreenController::isGetBtnPressed = false;
    WireRunScreenHooks();  // the run below reaches these screens as the start-up wires it
    rootObject = GameObject::Create("UIRoot");
    root = rootObject->AddComponent<UIRoot>();
    pointer = &UIEventSystem::Get(*world).Script();
    GameObject* c = GameObject::Create("Controller", rootObject->transform());
    auto anchor = [&](const char* name) {
      return GameObject::Create(name, rootObject->transform());
    };
    background = anchor("Background");
    screens = anchor("Screens");
    popups = anchor("Popups");
    superPopups = anchor("SuperPopups");
    c->SetActive(false);  // fields first, then Awake
    controller = c->AddComponent<UIScreenController>();
    controller->backgroundAnchor = background;
    controller->screenAnchor = screens;
    controller->popupAnchor = popups;
    controller->superPopupAnchor = superPopups;
    controller->root = root;
    c->SetActive(true);
    Step(1);
  }
  void TearDown() override {
    Screen::SetSize(savedW_, savedH_);
    UIScreenController::isGetBtnPressed = false;
    WorldFixture::TearDown();
  }

  // A screen (or popup) under its anchor with one button, cached under its name.
  TestScreen* AddScreen(const std::string& name, Transition t = Transition::None,
                        bool popup = false, float seconds = 0.5f) {
    GameObject* go = GameObject::Create(name, (popup ? popups : screens)->transform());
    go->SetActive(false);
    auto* panel = go->AddComponent<UIPanel>();
    (void)panel;
    GameObject* button = GameObject::Create("Button", go->transform());
    button->AddComponent<UIWidget>()->SetDimensions(100, 60);
    button->AddComponent<UICollider>();
    auto* s = go->AddComponent<TestScreen>();
    if (t == Transition::Tween) {
      auto* tw = go->AddComponent<TweenAlpha>();
      tw->from = 0;
      tw->to = 1;
      tw->duration = seconds;
      tw->ignoreTimeScale = false;
      tw->SetEnabled(false);
      s->tween = tw;
    } else if (t == Transition::Animator) {
      auto* anim = go->AddComponent<Animator>();
      anim->SetController(PanelStates(seconds));
      auto* ctrl = go->AddComponent<UIAnimatorController>();
      ctrl->self = anim;
      s->animatorCtrl = ctrl;
    }
    controller->_cachedScreens[name] = s;
    s->Init();
    return s;
  }

  // Enter (0.5 s, AfterShow at 60 %), Idle, Exit (`exitSeconds`), then Gone; "trigger" exits.
  static std::shared_ptr<AnimatorController> PanelStates(float exitSeconds) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("trigger", AnimatorControllerParameterType::Trigger);
    c->AddState("Enter", {}, 0.5f);
    c->AddBehaviour<UIAnimatorEnterBehaviour>("Enter");
    c->AddState("Idle", {}, 1).loop = true;
    c->AddState("Exit", {}, exitSeconds);
    c->AddBehaviour<UIAnimatorExitBehaviour>("Exit");
    c->AddState("Gone", {}, 1).loop = true;
    AnimatorTransition toIdle;
    toIdle.to = "Idle";
    toIdle.hasExitTime = true;
    c->AddTransition("Enter", toIdle);
    AnimatorTransition toGone;
    toGone.to = "Gone";
    toGone.hasExitTime = true;
    c->AddTransition("Exit", toGone);
    AnimatorTransition exit;
    exit.to = "Exit";
    exit.conditions.push_back({"trigger", AnimatorConditionMode::If, 0});
    c->AddAnyStateTransition(exit);
    return c;
  }

  // A run controller that never wakes (its object stays off): enough for the rules that ask
  // whether a run exists, whether the runner is dead and what a button started.
  Game* AddRunController() {
    GameObject* go = GameObject::Create("Game");
    go->SetActive(false);
    Game* g = go->AddComponent<Game>();
    SetSceneInstance(g);
    return g;
  }
  void RemoveRunController() {
    if (Game* g = Game::Instance()) world->DestroyImmediate(g->gameObject());
    SetSceneInstance<Game>(nullptr);
  }
  // The lean tip's hold: the running state paused while the game camera is on.
  void HoldRunning(bool hold) {
    if (!Running::Instance()) {
      GameObject* go = GameObject::Create("RunningState");
      go->SetActive(false);
      SetSceneInstance(go->AddComponent<Running>());
      GameObject* cam = GameObject::Create("GameCamera");
      cam->SetActive(false);
      cam->AddComponent<Camera>();
      SetSceneInstance(cam->AddComponent<GameCamera>());
    }
    Running::Instance()->Pause(hold);
  }

  GameObject* rootObject = nullptr;
  UIRoot* root = nullptr;
  UIScriptedPointer* pointer = nullptr;
  GameObject *background = nullptr, *screens = nullptr, *popups = nullptr, *superPopups = nullptr;
  UIScreenController* controller = nullptr;

 private:
  int savedW_ = 0, savedH_ = 0;
};

}  // namespace ui_framework_test
