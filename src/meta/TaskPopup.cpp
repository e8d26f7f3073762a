/*
 * Runs the mission popup with its three tabs and the menu button that opens it. Show() picks a
 * tab; the mission tab starts ShowGameOver, which draws the TaskList and, if progress has changed,
 * pays the complete slots one after another through AutoPayed. While that runs a shared motion
 * flag makes the tab handlers ignore clicks, so each way out has to clear it. TaskHelper keeps the
 * button's badge current from mission and popup events.
 */
#include "src/meta/TaskPopup.h"

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/app/AdStrategy.h"
#include "src/app/DelayInvoke.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksManager.h"
#include "src/run/Game.h"
#include "src/ui/MainScreen.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/TaskPanelMotion.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(TaskPopup)
ENGINE_DEFINE_COMPONENT(TaskHelper)
namespace {
// Held by the World and not by the popup, so a tab can be requested before the popup is shown.
struct TaskPopupState {
  TaskPopup::ShowType curshowType = TaskPopup::ShowType::Mission;
};
using widget_ops::SetActive;
}  // namespace

TaskPopup::ShowType& TaskPopup::curshowType() {
  return engine::World::Current().Service<TaskPopupState>().curshowType;
}

bool& TaskPopup::showInMoving() {
  // A reference into the shared motion state: writing to it changes what Any() reports to the tab
  // handlers.
  return TaskPanelMotion::Instance().mission;
}

// A request for another tab than Mission wins outright. Otherwise a due season beats a due week:
// Mission with both due gives Golbal, Weekly with a season due stays Weekly.
TaskPopup::ShowType TaskPopup::ChooseTab(ShowType requested, bool weeklyDue, bool seasonDue) {
  if (requested != ShowType::Mission) return requested;
  ShowType tab = requested;
  if (weeklyDue) tab = ShowType::Weekly;
  if (seasonDue) tab = ShowType::Golbal;
  return tab;
}

void TaskPopup::Methods(engine::MethodTable<TaskPopup>& m) {
  m.Add("ShowMission", &TaskPopup::ShowMission);
  m.Add("ShowWeekly", &TaskPopup::ShowWeekly);
  m.Add("ShowGlobal", &TaskPopup::ShowGlobal);
  m.Add("FreshTip", &TaskPopup::FreshTip);
  m.Add("onclickClose", &TaskPopup::onclickClose);
  m.Add("onclickplay", &TaskPopup::onclickplay);
  m.Add("onclickRank", &TaskPopup::onclickRank);
}

void TaskPopup::Awake() {
  if (TaskChange.size() < 3) TaskChange.resize(3);
  if (engine::ui::UIProgressBar* s = levelSlider.Get())
    s->SetValue(PlayerInfo::Instance().amountOfExp() / 3.0f);
  if (engine::ui::UISprite* r = Rank.Get()) r->gameObject()->SetActive(false);
}

void TaskPopup::OnEnable() {
  if (engine::ui::UILabel* l = titleLabel.Get())
    l->SetText(Strings::Get(LanguageKey::TASK_POPUP_MAIN_TITLE));
  FreshLevel();
  // The tab handlers return while a motion is on, so one left over from an earlier showing must
  // not block this one.
  TaskPanelMotion::Instance().Stop();
}

void TaskPopup::Init() {
  UIBaseScreen::Init();
  InitializeCoinbox(true, true, true, true, false, false);
}

void TaskPopup::Show() {
  UIBaseScreen::Show();
  if (AdStrategy* a = AdStrategy::Instance()) a->ADDchangescreenaddnum();
  SetActive(Close, true);
  PlayerInfo& p = PlayerInfo::Instance();
  if (p.tutorialStep() == 4) p.tutorialStep(5);
  p.CheckIfWeShouldRemoveProgressForDailyQuestInRow();
  // The same level test as in onclickRank, so the tint matches what a click will do.
  if (engine::ui::UISprite* r = Rank.Get())
    r->color = p.amountOfLevel() < p.RankUnlockLevel ? engine::Color{0, 1, 1, 1}
                                                     : engine::Color::White();
  TasksManager& tm = TasksManager::Instance();
  // Reported before a tab is chosen, so missions that depend on these totals are up to date when
  // the list is drawn.
  tm.PlayerDidThis(TaskTarget::PowPropTimes, p.GetUpgradeTierSum(), -1);
  tm.PlayerDidThis(TaskTarget::PowPropLevels, p.GetLowestTier(), -1);
  tm.PlayerDidThis(TaskTarget::UnlockSkinTimes, p.GetLockSkinNum(), -1);
  FreshTip();
  const ScreenHooks& hooks = ScreenHooks::Instance();
  ShowType tab = ChooseTab(curshowType(), hooks.WeeklyNeedsUpdate(), hooks.SeasonNeedsUpdate());
  switch (tab) {
    case ShowType::Mission:
      ShowMission();
      break;
    case ShowType::Weekly:
      ShowWeekly();
      break;
    case ShowType::Golbal:
      ShowGlobal();
      break;
  }
  // A request holds for one showing; the next one starts from Mission again.
  curshowType() = ShowType::Mission;
}

void TaskPopup::AfterShow() {
  if (TaskList* l = taskList.Get()) l->AfterShow();
}

void TaskPopup::Hide() {
  // Closing can cut ShowGameOver short before it clears the flag itself, which would leave the
  // tabs dead.
  showInMoving() = false;
  UIBaseScreen::Hide();
}

void TaskPopup::GainFocus() {
  FreshLevel();
}

void TaskPopup::FreshLevel() {
  if (engine::ui::UILabel* l = maxLevel.Get())
    l->SetText(std::to_string(PlayerInfo::Instance().amountOfLevel()));
  // The label is updated even while hidden, but the animation is started only on an active object.
  if (!gameObject()->ActiveInHierarchy()) return;
  // Two of these routines at once would both push the same bar.
  StopCoroutine("slerpLevelSlider");
  StartCoroutine("slerpLevelSlider", slerpLevelSlider());
}

engine::Routine TaskPopup::slerpLevelSlider() {
  engine::ui::UIProgressBar* bar = levelSlider.Get();
  if (!bar) co_return;
  float target = PlayerInfo::Instance().amountOfExp() / 3.0f;
  // A bar above its target means the experience was reset by a new level, so it refills from
  // empty. The small margin absorbs float error.
  if (bar->value() > target + 0.001f) bar->SetValue(0);
  while ((bar = levelSlider.Get()) && bar->value() < target) {
    // Fills at one full bar per second, so one point takes a third of a second. Unscaled time
    // keeps it moving while game time is stopped.
    bar->SetValue(std::min(target, bar->value() + engine::Time::UnscaledDeltaTime()));
    co_await engine::NextFrame();
  }
  if (bar) bar->SetValue(target);
  co_await engine::NextFrame();
}

void TaskPopup::FreshTip() {
  // Either reason lights a tip, but only the NeedsUpdate ones make Show() switch tabs.
  const ScreenHooks& hooks = ScreenHooks::Instance();
  SetActive(weeklyshowtip, hooks.WeeklyNeedsUpdate() || hooks.WeeklyNewComing());
  SetActive(globalshowtip, hooks.SeasonNeedsUpdate() || hooks.SeasonNewComing());
}

void TaskPopup::SelectTab(ShowType tab) {
  shown_ = tab;
  SetActive(taskon, tab == ShowType::Mission);
  SetActive(weeklyon, tab == ShowType::Weekly);
  SetActive(globalon, tab == ShowType::Golbal);
  SetActive(taskon_list, tab == ShowType::Mission);
  SetActive(weeklyon_list, tab == ShowType::Weekly);
  SetActive(globalon_list, tab == ShowType::Golbal);
  SetActive(taskofftext, tab != ShowType::Mission);
  SetActive(weekofftext, tab != ShowType::Weekly);
  SetActive(globalofftext, tab != ShowType::Golbal);
}

void TaskPopup::ShowMission() {
  // A click during a running payout is dropped; restarting the routine would cut that payout off
  // midway.
  if (TaskPanelMotion::Instance().Any()) return;
  SelectTab(ShowType::Mission);
  StopCoroutine("ShowGameOver");
  StartCoroutine("ShowGameOver", ShowGameOver());
}

void TaskPopup::ShowWeekly() {
  if (TaskPanelMotion::Instance().Any()) return;
  if (MainScreen::show_TaskTipsCanGetReward()) engine::Prefs::SetInt("TaskTipsCanGetReward", 0);
  SelectTab(ShowType::Weekly);
}

void TaskPopup::ShowGlobal() {
  if (TaskPanelMotion::Instance().Any()) return;
  if (MainScreen::show_TaskTipsCanGetReward()) engine::Prefs::SetInt("TaskTipsCanGetReward", 0);
  SelectTab(ShowType::Golbal);
}

void TaskPopup::ShowTaskChange(int idx) {
  if (idx >= 0 && idx < static_cast<int>(TaskChange.size()))
    if (engine::Animator* a = TaskChange[static_cast<size_t>(idx)].Get()) a->Play("Gameover_task");
}

engine::Routine TaskPopup::ShowGameOver() {
  // Raised before the first wait, so no tab click slips in between.
  showInMoving() = true;
  co_await engine::NextFrame();
  TaskList* list = taskList.Get();
  if (!list) {
    engine::Log::Error("Task_popup: no mission list", this);
  } else {
    list->Show();
    // Payout depends on some slot differing from its stored start value. TaskNewChange also
    // refetches the missions that AutoPayed tests.
    if (list->TaskNewChange()) {
      co_await engine::WaitForSeconds(0.5f);
      co_await AutoPayed();
    }
  }
  showInMoving() = false;
  TasksManager::Instance().CheckPlayerLevel(true);
}

engine::Routine TaskPopup::AutoPayed() {
  for (int i = 0; i < 3; ++i) {
    // Fetched anew each round, since the list may have gone during the waits.
    TaskList* list = taskList.Get();
    // After slot 0 is paid, freshTask has refetched the missions, so slot 1 is judged by the set
    // that is current then.
    if (!list || !list->SlotComplete(i)) continue;
    // Awaited to the end, level-up popup included, before freshTask replaces the mission on
    // display.
    co_await list->AutoGetReward(i);
    ShowTaskChange(i);
    co_await engine::WaitForSeconds(0.5f);
    if ((list = taskList.Get())) list->freshTask(i);
    FreshLevel();
  }
}

void TaskPopup::onclickClose() {
  UIScreenController* c = UIScreenController::Instance();
  if (!c) return;
  c->ClosePopup();
  c->OnChangedScreen("TaskPopup");
}

void TaskPopup::onclickplay() {
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
  if (Game* g = Game::Instance()) g->StartGame();
}

void TaskPopup::onclickRank() {
  PlayerInfo& p = PlayerInfo::Instance();
  if (p.amountOfLevel() < p.RankUnlockLevel) {
    if (UISliderInController* s = UISliderInController::Instance())
      s->OnNoLevelToUnlock(std::to_string(p.RankUnlockLevel));
    return;
  }
  if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
  // The screen changes 0.4 seconds after the popup is told to close. The callback captures
  // nothing, so it does not depend on this popup still existing.
  DelayInvoke::delayDo(
      [] {
        if (UIScreenController* c = UIScreenController::Instance()) c->SwitchScreen("RankScreen");
      },
      0.4f, false);
}

// ---------------------------------------------------------------- the menu button

void TaskHelper::Methods(engine::MethodTable<TaskHelper>& m) {
  m.Add("OnClick", &TaskHelper::OnClick);
  m.Add("Refresh", &TaskHelper::Refresh);
}

// True when a complete mission is still waiting to be claimed, which is the opposite of what the
// name suggests.
bool TaskHelper::HasRewardPayeOut() {
  TasksManager& tm = TasksManager::Instance();
  PlayerInfo& p = PlayerInfo::Instance();
  for (int k = 0; k < 3; ++k)
    if (tm.GetTaskInfo(k).complete && !p.GetIndexTaskRewardPayedOut(k)) return true;
  return false;
}

bool TaskHelper::badgeShown() const {
  engine::ui::UISprite* t = tip.Get();
  return t && t->enabled();
}

// Lights the badge for an unclaimed reward or, once the cooldown is over, for a set not seen yet.
// The set number is stored at once, so the second reason holds for one call: stored 4 and current
// 5 lights it, and the next Refresh turns it off unless a reward is waiting.
void TaskHelper::Refresh() {
  engine::ui::UISprite* t = tip.Get();
  bool on = HasRewardPayeOut();
  if (!on && LevelExpManager::Instance().IsCoolingDownOver()) {
    int set = PlayerInfo::Instance().currentTaskSet();
    if (engine::Prefs::GetInt(TaskList::kTipTaskSet, 0) != set) {
      on = true;
      engine::Prefs::SetInt(TaskList::kTipTaskSet, set);
    }
  }
  if (t) t->SetEnabled(on);
}

void TaskHelper::OnClick() {
  Refresh();
  if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup(TaskPopup::kPopupName);
}

void TaskHelper::OnEnable() {
  // Removes handlers from an earlier enable, so an event does not refresh the badge twice.
  OnDisable();
  engine::Ref<TaskHelper> self(this);
  completeId_ = TasksManager::Instance().onTaskComplete.Add([self](const std::string&) {
    if (self) self->Refresh();
  });
  if (UIScreenController* c = UIScreenController::Instance())
    closedId_ = c->OnPopupClosed.Add([self](const std::string&) {
      if (self) self->Refresh();
    });
  if (engine::ui::UILabel* l = lbl.Get()) l->SetText(Strings::Get(LanguageKey::BUTTON_LABEL_TASK));
  Refresh();
}

void TaskHelper::OnDisable() {
  // During shutdown the World may already be gone, and with it the managers to unsubscribe from.
  if (!engine::World::TryCurrent()) return;
  if (completeId_) TasksManager::Instance().onTaskComplete.Remove(completeId_);
  if (closedId_)
    if (UIScreenController* c = UIScreenController::Instance()) c->OnPopupClosed.Remove(closedId_);
  // Zero stands for no handler, so a second call removes nothing.
  completeId_ = closedId_ = 0;
}
