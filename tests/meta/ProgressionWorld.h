#pragma once
// A headless world for the progression screens: the small mission tables of the profile tests
// (story sets paying coins, keys, head start and score booster), the English texts, and the
// navigation controller on a 720 x 1280 UI that loads the real templates.

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRoot.h"
#include "src/meta/TaskList.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/Strings.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "tests/profile/MissionFixture.h"

namespace meta_test {

using namespace engine;
using T = TaskType;

class ProgressionWorld : public profile_test::MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    Strings::documentFormat(Strings::DocumentFormat::CSV);
    Strings::Language("english");
    LevelExpManager::levelExpDatas().Clear();
    // Slot k of a new profile shows set k: Jump, EarnCoin, Roll; then Score, Meters, ...
    Missions({profile_test::MakeTask(T::Jump, 10, RewardType::coins, 100),
              profile_test::MakeTask(T::EarnCoin, 5, RewardType::keys, 2),
              profile_test::MakeTask(T::Roll, 10, RewardType::headstart2000, 1),
              profile_test::MakeTask(T::Score, 100, RewardType::scorebooster, 1),
              profile_test::MakeTask(T::Meters, 50, RewardType::coins, 300)},
             {profile_test::MakeTask(T::Magnets, 2, RewardType::coins, 500)});
    AchievementTasks({});
    savedW_ = Screen::Width();
    savedH_ = Screen::Height();
    Screen::SetSize(720, 1280);
    GameObject* rootObject = GameObject::Create("UIRoot");
    rootObject->AddComponent<ui::UIRoot>();
    GameObject* c = GameObject::Create("Controller", rootObject->transform());
    GameObject* popups = GameObject::Create("Popups", rootObject->transform());
    GameObject* screens = GameObject::Create("Screens", rootObject->transform());
    c->SetActive(false);
    controller = c->AddComponent<UIScreenController>();
    controller->popupAnchor = popups;
    controller->screenAnchor = screens;
    controller->root = rootObject->GetComponent<ui::UIRoot>();
    c->SetActive(true);
    GameObject::Create("Tuning")->AddComponent<UIPosScalesAndAtlas>();
    Tasks();  // the engine sets a new profile on its first sets
    Step(1);
    log->Clear();
  }
  void TearDown() override {
    Screen::SetSize(savedW_, savedH_);
    ProfileFixture::TearDown();
  }

  // Completes slot k in a run, as a run would: the missions engine leaves it to the list.
  void CompleteInRun(int slot) {
    static const TaskTarget targets[] = {TaskTarget::Jump, TaskTarget::EarnCoin,
                                         TaskTarget::Roll};
    Tasks().inRun(true);
    Tasks().PlayerDidThis(targets[slot], 10);
    Tasks().inRun(false);
  }
  // A mission list with no widgets, as the game-over screen holds it.
  TaskList* BareList(bool front = false) {
    GameObject* go = GameObject::Create("List");
    TaskList* list = go->AddComponent<TaskList>();
    list->inFrontUI = front;
    return list;
  }
  std::string FrontPopup() const { return controller->GetCurrentPopupName(); }
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
  // Runs a routine on the list to its end.
  void RunToEnd(TaskList* host, Routine r) {
    auto handle = host->StartCoroutine(std::move(r));
    for (int i = 0; i < 600 && handle.IsRunning(); ++i) Step(1);
  }

  UIScreenController* controller = nullptr;

 private:
  int savedW_ = 0, savedH_ = 0;
};

}  // namespace meta_test
