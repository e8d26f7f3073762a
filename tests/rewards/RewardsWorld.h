#pragma once
// A headless world with a profile (the small character table of the profile tests), the
// English texts, the navigation controller on a 720 x 1280 UI, experience bottle templates
// and one achievement that keeps what the missions engine hears of earned coins.

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRoot.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Achievements.h"
#include "src/profile/ChestsData.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksData.h"
#include "src/ui/UIScreenController.h"
#include "tests/profile/ProfileFixture.h"

namespace rewards_test {

using namespace engine;

class RewardsWorld : public profile_test::ProfileFixture {
 protected:
  void SetUp() override {
    ProfileFixture::SetUp();
    Strings::documentFormat(Strings::DocumentFormat::CSV);
    Strings::Language("english");
    LevelExpManager::levelExpDatas().Clear();  // every level costs 29 x (level - 1) + 8
    FillBottles();
    WatchEarnedCoins();
    savedW_ = Screen::Width();
    savedH_ = Screen::Height();
    Screen::SetSize(720, 1280);
    GameObject* rootObject = GameObject::Create("UIRoot");
    rootObject->AddComponent<ui::UIRoot>();
    pointer = &ui::UIEventSystem::Get(*world).Script();
    GameObject* c = GameObject::Create("Controller", rootObject->transform());
    GameObject* popups = GameObject::Create("Popups", rootObject->transform());
    GameObject* screens = GameObject::Create("Screens", rootObject->transform());
    c->SetActive(false);
    controller = c->AddComponent<UIScreenController>();
    controller->popupAnchor = popups;
    controller->screenAnchor = screens;
    controller->root = rootObject->GetComponent<ui::UIRoot>();
    c->SetActive(true);
    Step(1);
    log->Clear();  // the controller misses the in-run screen's template here
  }
  void TearDown() override {
    Screen::SetSize(savedW_, savedH_);
    Clock::UseSystem();
    ProfileFixture::TearDown();
  }

  // Small, medium and large bottles worth 10, 25 and 60 experience each.
  static void FillBottles() {
    auto& t = ChestsData::prizeEntryTemplates();
    t.Clear();
    const std::pair<PrizeEntryType, int> bottles[] = {
        {PrizeEntryType::SEB, 10}, {PrizeEntryType::MEB, 25}, {PrizeEntryType::LEB, 60}};
    for (auto [kind, points] : bottles) {
      PrizeEntryTemplate p;
      p.kind = kind;
      p.isExp = true;
      p.ExpPoint = points;
      t[kind] = p;
    }
  }
  // Achievement 0 counts every EarnCoin report.
  static void WatchEarnedCoins() {
    auto& templates = TasksData::taskTemplates().emplace();
    TaskTemplate t;
    t.taskTarget = TaskTarget::EarnCoin;
    templates.Set(static_cast<TaskType>(100), t);
    templates.Set(TaskType::none, TaskTemplate{});
    std::vector<Task> tasks(Achievements::NUMBER_OF_ACHIEVEMENTS);
    tasks[0] = Task(static_cast<TaskType>(100), 1000000);
    Achievements::achievementArray() = tasks;
    Achievements::achievementInfo() = std::vector<AchievementInfo>(tasks.size());
  }
  int EarnedCoinsReported() { return PlayerInfo::Instance().GetCurrentTaskProgress(3); }

  std::string FrontPopup() const { return controller->GetCurrentPopupName(); }
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }

  UIScreenController* controller = nullptr;
  ui::UIScriptedPointer* pointer = nullptr;

 private:
  int savedW_ = 0, savedH_ = 0;
};

}  // namespace rewards_test
