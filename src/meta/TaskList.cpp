/*
 * Draws three mission slots and pays for finished ones. Slots are drawn from _currentTasks, a
 * snapshot refetched from TasksManager, while claim flags, experience and the waiting flag live in
 * PlayerInfo and the last animated progress lives in Prefs. A claim comes from a button, which
 * starts the WaitFlyStop and CountUp routines, or from a host that awaits AutoGetReward and then
 * calls freshTask to move the set on. Between sets Update() watches the cooldown; its end, a video
 * or the free skip all lead to StartNextSet.
 */
#include "src/meta/TaskList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/ui/UIEventListener.h"
#include "engine/ui/UIRoot.h"
#include "src/app/OrbisSdk.h"
#include "src/common/PropType.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TasksManager.h"
#include "src/ui/FlyHelper.h"
#include "src/run/Game.h"
#include "src/run/GameStats.h"
#include "src/ui/ScreenHooks.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"
#include "src/ui/UISliderInController.h"
#include "src/ui/WidgetOps.h"

ENGINE_DEFINE_COMPONENT(TaskList)
namespace {

// Awake() sizes just three of the widget lists to kSlots, so another list may be shorter than the
// slot count. An index outside the list gives null, and callers test for it.
template <class T>
T* At(const std::vector<engine::Ref<T>>& v, int i) {
  return i >= 0 && i < static_cast<int>(v.size()) ? v[static_cast<size_t>(i)].Get() : nullptr;
}
using widget_ops::SetActive;
void SetText(engine::ui::UILabel* l, const std::string& text) {
  if (l) l->SetText(text);
}
using widget_ops::SetBar;
// A fraction of the aim; an aim of 0 shows an empty bar.
double AimFraction(double value, int aim) {
  // The double operand keeps the fraction: 3 of 5 gives 0.6. Progress beyond the aim gives more
  // than 1, since nothing is clamped here.
  return aim > 0 ? value / aim : 0.0;
}
using widget_ops::Format;
std::string AimText(LanguageKey key, int aim) {
  return Format(Strings::Get(key), std::to_string(aim));
}
using widget_ops::SmoothStep;
// In the default rounding mode a tie goes to the even number, so 0.5 gives 0 and 1.5 gives 2.
int Round(double v) {
  return static_cast<int>(std::nearbyint(v));
}
using widget_ops::kCyan;
using widget_ops::kGrey;
// Empty when there is no controller, which lets the popup waits in AutoGetReward end instead of
// spinning.
std::string FrontPopup() {
  UIScreenController* c = UIScreenController::Instance();
  return c ? c->GetCurrentPopupName() : std::string();
}

}  // namespace

void TaskList::Methods(engine::MethodTable<TaskList>& m) {
  m.Add("OnClickGetReward", &TaskList::OnClickGetReward);
  m.Add("OnClickSkipWaitTime", &TaskList::OnClickSkipWaitTime);
  m.Add("OnClickFree", &TaskList::OnClickFree);
}

// ---- stored start values ----
int TaskList::GetTaskStartValue(int idx) {
  // An index other than 1 or 2 falls back to slot 0, so -1 and 7 both use "TaskStartValue0".
  // SetTaskStartValue maps the same way; the two must stay in step.
  int k = idx == 1 || idx == 2 ? idx : 0;
  return engine::Prefs::GetInt("TaskStartValue" + std::to_string(k), 0);
}

void TaskList::SetTaskStartValue(int idx, int val) {
  int k = idx == 1 || idx == 2 ? idx : 0;
  engine::Prefs::SetInt("TaskStartValue" + std::to_string(k), val);
}

int TaskList::oneOfEach() {
  Game* game = Game::Instance();
  if (!game || !game->IsInRunningMode()) return 4;
  GameStats& s = GameStats::Instance();
  int taken = (s.doubleMultiplierPickups() != 0) + (s.coinMagnetsPickups() != 0) +
              (s.superShoesPickups() != 0) + (s.shieldPickups() != 0) +
              (s.flypackPickups() != 0);
  return std::max(0, 4 - taken);
}

int TaskList::SlotOfButton(const std::string& button) {
  if (button == "Claim1") return 0;
  if (button == "Claim2") return 1;
  if (button == "Claim3") return 2;
  return -1;
}

bool TaskList::PayReward(const Task& task) {
  PlayerInfo& p = PlayerInfo::Instance();
  switch (task.rewardType) {
    case RewardType::coins:
      p.AddCoins(task.rewardAmount);
      return true;
    case RewardType::keys:
      p.AddKeys(task.rewardAmount);
      return true;
    case RewardType::headstart2000:
      p.IncreaseUpgradeAmount(PropType::headstart2000, task.rewardAmount);
      return true;
    case RewardType::scorebooster:
      p.IncreaseUpgradeAmount(PropType::scorebooster, task.rewardAmount);
      return true;
    default:
      // Reward kinds without a case above pay nothing, so a new paying kind has to be added to
      // this switch.
      return false;
  }
}

// Answers from the _currentTasks snapshot, not from TasksManager, so it is only as fresh as the
// last refetch. Before the first fetch the list is empty and the answer is false.
bool TaskList::SlotComplete(int i) const {
  return i >= 0 && i < static_cast<int>(_currentTasks.size()) && i < kSlots &&
         _currentTasks[static_cast<size_t>(i)].complete;
}

// ---- life ----
void TaskList::Awake() {
  for (auto* v : {&taskGoes, &CompleteGameObjs, &getRewardButtons})
    if (v->size() < kSlots) v->resize(kSlots);
  // The label's own colour, kept because RefreshContents paints the label grey while no video is
  // ready and needs this value to restore it.
  if (engine::ui::UILabel* l = waitNextTaskBtnLabel.Get()) waitNextTaskBtnLabelOriginColor = l->color;
}

void TaskList::OnEnable() {
  SetText(nextTaskDescription.Get(), Strings::Get(LanguageKey::TASK_POPUP_NEXT_MISSION_IN));
  SetText(waitNextTaskBtnLabel.Get(), Strings::Get(LanguageKey::TASK_POPUP_REFRESH_MISSION));
  SetText(adLbl.Get(), Strings::Get(LanguageKey::UI_POPUP_TASK_AD_MORE_MISSION_TIP));
  SetText(nextTaskFreeBtnLabel.Get(), Strings::Get(LanguageKey::UI_POPUP_TASK_AD_MORE_MISSION_TIP));
  // Dropping the old subscription first keeps a repeated enable from handling one ad event twice.
  ads_.Unsubscribe();
  // The callback holds a bare this, so the subscription must end in OnDisable.
  ads_.Subscribe([this](OrbisSdk::AdEventType type, int id, const std::string&) {
    OnFreeView(type, id);
  });
}

void TaskList::OnDisable() {
  // Ends the callback that captured this. The reward of a running claim was paid before its
  // routines started, so stopping them here does not take it back.
  ads_.Unsubscribe();
  // Routines stop with the host; a claim cut short leaves nothing blocked.
  if (claiming_) {
    claiming_ = false;
    SetClaimColliders(true);
    if (engine::ui::UICollider* c = closeCollider.Get()) c->SetEnabled(true);
  }
}

// ---- showing ----
void TaskList::Show() {
  TasksManager::Instance().ResetHaveCharNum();
  PlayerInfo& p = PlayerInfo::Instance();
  if (inFrontUI) {
    for (auto& l : getRewardLabel)
      SetText(l.Get(), Strings::Get(LanguageKey::UI_POPUP_DAILY_BUTTON_GET));
    // The count-up works from this pair, which a claim takes again just before it adds experience.
    oriExp = p.amountOfExp();
    oriLevel = p.amountOfLevel();
    RefreshExp(oriLevel, oriExp);
    RefreshLevel(oriLevel);
    RefreshHeadUI();
  }
  // The game-over screen draws the values last shown, so that TaskPorgressUp has a distance to
  // animate. The other two hosts draw current progress, or the wait view when a set is pending.
  if (inGameoverUI) {
    for (int k = 0; k < kSlots; ++k) FreshtaskContent(k);
  } else {
    RefreshContents(p.waitingNextTaskSet());
  }
}

void TaskList::RefreshExp(int level, int amount) {
  // At level 1 the product is zero, so the label reads amount/8. The label cuts the top to a whole
  // number, while the bar divides by the uncut value.
  float top = LevelExpManager::GetExpCoefficient(level) * static_cast<float>(level - 1) + 8;
  SetText(expLabel.Get(), std::to_string(amount) + "/" + std::to_string(static_cast<int>(top)));
  SetBar(expSlider.Get(), top > 0 ? amount / top : 0.0);
}

void TaskList::RefreshLevel(int level) {
  SetText(levelLabel.Get(), "LV. " + std::to_string(level));
}

void TaskList::AddLevel(int add) {
  RefreshLevel(oriLevel + add);
}

void TaskList::RefreshHeadUI() {
  // No player picture source exists on this platform: the template's avatar stays.
}

// Has two faces: the slots when waiting is false, the countdown with its skip buttons when it is
// true. The caller passes the flag, and StartNextSet and WaitFlyStop clear it in the profile
// before passing false.
void TaskList::RefreshContents(bool waiting) {
  PlayerInfo& p = PlayerInfo::Instance();
  // Marks this set as seen, so TaskHelper::Refresh does not light its badge for it again.
  if (inFrontUI) engine::Prefs::SetInt(kTipTaskSet, p.currentTaskSet());
  if (!waiting) {
    _currentTasks = TasksManager::Instance().GetTaskInfo();
    SetActive(nextTaskViewGo.Get(), false);
    for (int k = 0; k < kSlots; ++k) {
      SetActive(At(taskGoes, k), true);
      LabelAndNumberUpdate(k);
      if (SlotComplete(k) || k < static_cast<int>(_currentTasks.size())) {
        const Task& t = _currentTasks[static_cast<size_t>(k)].task;
        rewardCoinsNum = t.rewardAmount;
        SetText(At(taskReward_Coin, k), "x" + std::to_string(t.rewardAmount));
        if (engine::ui::UISprite* s = At(taskRewardSpr_Coin, k))
          if (const UIPosScalesAndAtlas* u = &UIPosScalesAndAtlas::Values())
            s->spriteName = u->GetSprName(t.rewardType);
      }
      // Switches off the label's parent, which hides whatever else hangs under it along with the
      // label.
      if (engine::ui::UILabel* l = At(taskReward_Exp, k))
        if (engine::Transform* parent = l->transform()->Parent())
          parent->gameObject()->SetActive(false);
      // The claim button of the popup: on for a complete, unclaimed slot.
      if (inFrontUI) {
        bool claimable = SlotComplete(k) && !p.GetIndexTaskRewardPayedOut(k);
        SetActive(At(getRewardButtons, k), claimable);
        if (engine::ui::UICollider* c = At(getBtnColliders, k)) c->SetEnabled(claimable);
        // The finished mark takes over from the button once the slot is paid. An incomplete slot
        // shows neither.
        SetActive(At(CompleteGameObjs, k), SlotComplete(k) && p.GetIndexTaskRewardPayedOut(k));
      }
    }
    return;
  }
  for (int k = 0; k < kSlots; ++k) SetActive(At(taskGoes, k), false);
  LevelExpManager& lem = LevelExpManager::Instance();
  if (lem.IsCoolingDownOver()) return;  // the next frame starts the next set
  SetActive(nextTaskViewGo.Get(), true);
  if (!inFrontUI) return;
  // True means the free skip is already used up, despite how the name reads. While it is false the
  // free button is offered, afterwards the video button.
  if (!p.hasFreeToNextTaskSet()) {
    SetActive(freeViewGo.Get(), false);
    SetActive(freeGo.Get(), true);
    return;
  }
  SetActive(freeViewGo.Get(), true);
  SetActive(freeGo.Get(), false);
  // The answer is kept from the moment of drawing and sets the look of the button.
  // OnClickSkipWaitTime asks again, because it can be out of date by the time of the click.
  hasRewardAd = OrbisSdk::Instance().HasRewardAd();
  for (auto& s : freeViewSprs)
    if (s) s->color = hasRewardAd ? engine::Color::White() : kCyan;
  if (engine::ui::UILabel* l = waitNextTaskBtnLabel.Get())
    l->color = hasRewardAd ? waitNextTaskBtnLabelOriginColor : kGrey;
  if (engine::ui::UITweener* t = freeViewTween.Get()) {
    if (hasRewardAd) {
      t->SetEnabled(true);
      t->PlayForward();
    } else {
      t->SetEnabled(false);
    }
  }
}

// Draws the mission's current progress, unlike LabelAndNumberUpdateNew, which draws the stored
// start value. Slots past the end of the list are left as they were; k must not be negative.
void TaskList::LabelAndNumberUpdate(int k) {
  if (k >= static_cast<int>(_currentTasks.size())) return;
  const TaskInfo& info = _currentTasks[static_cast<size_t>(k)];
  int aim = info.task.aim;
  engine::ui::UILabel* desc = At(taskDescriptions, k);
  engine::ui::UIProgressBar* bar = At(taskProgressSilders, k);
  engine::ui::UILabel* label = At(progressLabel, k);
  if (info.complete) {
    SetText(desc, AimText(info.template_.ultraShortDescription, aim));
    SetBar(bar, AimFraction(info.progress, aim));
    // The label stops at the aim: progress 12 with an aim of 10 reads "10/10".
    SetText(label, std::to_string(std::min(info.progress, aim)) + "/" + std::to_string(aim));
    return;
  }
  SetText(desc, AimText(info.template_.description, aim));
  // This mission type takes its number from the pick-ups of the run through oneOfEach(), not from
  // the progress in the snapshot.
  int shown = info.task.type == TaskType::OneOfEachPowerup ? oneOfEach() : info.progress;
  SetBar(bar, AimFraction(shown, aim));
  SetText(label, std::to_string(shown) + "/" + std::to_string(aim));
}

void TaskList::FreshtaskContent(int i) {
  SetActive(At(taskGoes, i), true);
  // Has to come first, since it refetches _currentTasks, which the reward lines below read.
  LabelAndNumberUpdateNew(i);
  if (i < static_cast<int>(_currentTasks.size())) {
    const Task& t = _currentTasks[static_cast<size_t>(i)].task;
    SetText(At(taskReward_Coin, i), "x" + std::to_string(t.rewardAmount));
    if (engine::ui::UISprite* s = At(taskRewardSpr_Coin, i))
      if (const UIPosScalesAndAtlas* u = &UIPosScalesAndAtlas::Values())
        s->spriteName = u->GetSprName(t.rewardType);
  }
  if (engine::ui::UILabel* l = At(taskReward_Exp, i))
    if (engine::Transform* parent = l->transform()->Parent())
      parent->gameObject()->SetActive(false);
}

// Draws one slot at the progress last shown rather than the current one, leaving the rest of the
// way to TaskPorgressUp. It has three cases: complete and unclaimed, complete and claimed, and
// still open.
void TaskList::LabelAndNumberUpdateNew(int i) {
  _currentTasks = TasksManager::Instance().GetTaskInfo();
  if (i < 0 || i >= static_cast<int>(_currentTasks.size())) return;
  const TaskInfo& info = _currentTasks[static_cast<size_t>(i)];
  int s = GetTaskStartValue(i);
  int aim = info.task.aim;
  engine::ui::UILabel* desc = At(taskDescriptions, i);
  engine::ui::UIProgressBar* bar = At(taskProgressSilders, i);
  engine::ui::UILabel* label = At(progressLabel, i);
  bool claimed = PlayerInfo::Instance().GetIndexTaskRewardPayedOut(i);
  std::string progress = std::to_string(s) + "/" + std::to_string(aim);
  if (info.complete && !claimed) {
    SetText(desc, AimText(info.template_.ultraShortDescription, aim));
    SetBar(bar, AimFraction(s, aim));
    SetText(label, progress);
    SetActive(At(CompleteGameObjs, i), false);
    // The claim button belongs to the popup; elsewhere a complete slot is paid through
    // AutoGetReward.
    if (inFrontUI && At(getRewardSprite, i)) {
      SetActive(At(getRewardButtons, i), true);
      if (engine::ui::UICollider* c = At(getBtnColliders, i)) c->SetEnabled(true);
      At(getRewardSprite, i)->color = engine::Color::White();
    }
  } else if (info.complete) {
    SetText(desc, AimText(info.template_.ultraShortDescription, aim));
    SetActive(At(CompleteGameObjs, i), true);
    // A claimed slot shows a full bar whatever start value is stored.
    SetBar(bar, 1);
    SetText(label, progress);
  } else {
    SetText(desc, AimText(info.template_.description, aim));
    SetActive(At(CompleteGameObjs, i), false);
    if (info.task.type == TaskType::OneOfEachPowerup) {
      SetBar(bar, AimFraction(oneOfEach(), aim));
      SetText(label, std::to_string(oneOfEach()) + "/" + std::to_string(aim));
    } else {
      SetBar(bar, AimFraction(s, aim));
      SetText(label, progress);
    }
  }
}

// Refetches the missions as a side effect, which later SlotComplete calls rely on. Any difference
// counts, also a lower number: a stored 7 against a new mission's 0 returns true.
bool TaskList::TaskNewChange() {
  _currentTasks = TasksManager::Instance().GetTaskInfo();
  for (int k = 0; k < kSlots && k < static_cast<int>(_currentTasks.size()); ++k)
    if (GetTaskStartValue(k) != _currentTasks[static_cast<size_t>(k)].progress) return true;
  return false;
}

// ---- progress animation ----
engine::Routine TaskList::TaskPorgressUp(int i) {
  // The mission is read after this pause, so changes made to _currentTasks in the meantime are
  // taken in.
  co_await engine::WaitForSeconds(0.1f);
  if (i < 0 || i >= static_cast<int>(_currentTasks.size())) co_return;
  int from = GetTaskStartValue(i);
  int to = _currentTasks[static_cast<size_t>(i)].progress;
  int aim = _currentTasks[static_cast<size_t>(i)].task.aim;
  if (from == to) co_return;
  engine::ui::UIProgressBar* bar = At(taskProgressSilders, i);
  // The bar starts from where it stands now, the number from the stored start value.
  double barFrom = bar ? bar->value() : 0.0;
  double factor = 0;
  int value = from;
  while (factor < 1) {
    co_await engine::NextFrame();
    // A full run takes 1.5 seconds of game time: a frame of 0.03 s adds 0.02. The cap makes the
    // last step land on exactly 1, which ends the loop.
    factor = std::min(1.0, factor + engine::Time::DeltaTime() / 1.5);
    value = Round(SmoothStep(from, to, factor));
    // Looked up again after each frame, because the widget may have gone while the routine was
    // suspended.
    if ((bar = At(taskProgressSilders, i)))
      SetBar(bar, SmoothStep(barFrom, AimFraction(to, aim), factor));
    SetText(At(progressLabel, i),
            std::to_string(std::min(value, aim)) + "/" + std::to_string(aim));
  }
  SetBar(At(taskProgressSilders, i), AimFraction(to, aim));
  // Saved only after the whole animation. If the routine is stopped early the old start value
  // stays, and the next run counts from there again.
  SetTaskStartValue(i, value);
}

// ---- claims ----
void TaskList::SetClaimColliders(bool on) {
  // Switches the colliders of all slots, claimable or not. That is harmless when turning them on,
  // because OnClickGetReward tests the slot itself.
  for (auto& c : getBtnColliders)
    if (c) c->SetEnabled(on);
}

void TaskList::OnClickGetReward(const std::string& button) {
  int slot = SlotOfButton(button);
  // An unknown button name gives -1 and is dropped here, which also keeps the array lookups below
  // in range. Clicks during a running claim are ignored.
  if (slot < 0 || claiming_) return;
  // A claim pays once: a slot already claimed, or not complete, is left alone.
  _currentTasks = TasksManager::Instance().GetTaskInfo();
  PlayerInfo& p = PlayerInfo::Instance();
  if (!SlotComplete(slot) || p.GetIndexTaskRewardPayedOut(slot)) return;
  // The slot is marked before anything is paid, so another click meets the test above and leaves.
  p.SetCurrentTaskRewardTrue(slot);
  if (engine::ParticleSystem* ps = At(getRewardPar, slot)) ps->Play();
  if (Fly* f = fly.Get()) {
    static constexpr float ys[] = {40, -140, -340};
    // One start height for each slot: "Claim3" is slot 2 and flies from y -340.
    f->transform()->SetLocalPosition({185, ys[slot], 250});
  }
  PayReward(_currentTasks[static_cast<size_t>(slot)].task);
  // Taken before AddExp(1), so that CountUp can show the way from the old amount to the new one.
  oriExp = p.amountOfExp();
  oriLevel = p.amountOfLevel();
  p.AddExp(1);
  // Must be set before the routines start: without a Fly, WaitFlyStop has no animation to wait for
  // and goes straight on to clear it.
  claiming_ = true;
  SetClaimColliders(false);
  if (engine::ui::UICollider* c = closeCollider.Get()) c->SetEnabled(false);
  // The two routines run side by side. Both can reach CheckPlayerLevel, and whichever comes first
  // takes the level.
  StartCoroutine("WaitFlyStop", WaitFlyStop());
  StartCoroutine("CountUp", CountUp(1));
}

engine::Routine TaskList::WaitFlyStop() {
  if (Fly* f = fly.Get()) co_await f->Begain();
  CheckPlayerLevel();
  PlayerInfo& p = PlayerInfo::Instance();
  // One paid slot is enough to move the set on. The claim flags are cleared after SetNewTaskSet,
  // the order freshTask and StartNextSet use too, and before the redraw, which would otherwise
  // show the new missions as claimed.
  if (p.TaskRewardAnyPayed()) {
    TasksManager::Instance().SetNewTaskSet();
    p.ResetTaskReward();
    p.waitingNextTaskSet(false);
    RefreshContents(false);
  }
  _currentTasks = TasksManager::Instance().GetTaskInfo();
  for (int k = 0; k < kSlots; ++k) LabelAndNumberUpdate(k);
  if (engine::ui::UICollider* c = closeCollider.Get()) c->SetEnabled(true);
  // Released last, once the slots show the new missions.
  claiming_ = false;
}

engine::Routine TaskList::CountUp(int amount) {
  co_await engine::WaitForSeconds(0.15f);
  // Lasts from 1.5 to 3 seconds, growing with the amount up to 1000. An amount of 500 takes 2.25
  // seconds; the single point of a claim takes barely more than 1.5.
  double duration = 1.5 + (3 - 1.5) * std::clamp(amount / 1000.0, 0.0, 1.0);
  double factor = 0;
  while (factor < 1) {
    co_await engine::NextFrame();
    factor = std::min(1.0, factor + engine::Time::DeltaTime() / duration);
    AddExps(Round(SmoothStep(0, amount, factor)));
  }
  PlayerInfo& p = PlayerInfo::Instance();
  // Ends on the profile's real values, whatever the count-up drew on its way.
  RefreshExp(p.amountOfLevel(), p.amountOfExp());
}

// Takes the points counted so far, not the step since the last frame, and adds them to the amount
// before the claim. With oriExp 2, add 0 draws 2 at the old level; add 1 reaches 3, so the next
// level is drawn with 0.
void TaskList::AddExps(int add) {
  add += oriExp;
  if (add < 3) {
    RefreshExp(oriLevel, add);
    return;
  }
  RefreshLevel(oriLevel + 1);
  // Runs on each frame past the threshold, but the first call leaves the experience at 0, so the
  // following ones return false.
  CheckPlayerLevel();
  RefreshExp(oriLevel + 1, add - 3);
}

// Pays one slot without a click, then holds the caller until the popups that may follow are
// closed. It does not test whether the mission is complete; TaskPopup::AutoPayed does that before
// calling.
engine::Routine TaskList::AutoGetReward(int val) {
  if (val < 0 || val >= kSlots) co_return;
  _currentTasks = TasksManager::Instance().GetTaskInfo();
  PlayerInfo& p = PlayerInfo::Instance();
  // A claim pays once: a slot already paid (by a button or a popup closed in between) is
  // passed over.
  if (val < static_cast<int>(_currentTasks.size()) && !p.GetIndexTaskRewardPayedOut(val)) {
    const Task& t = _currentTasks[static_cast<size_t>(val)].task;
    // Marked before paying, as in OnClickGetReward, so the button and this routine cannot both pay
    // the slot.
    p.SetCurrentTaskRewardTrue(val);
    PayReward(t);
    engine::Log::Info("missions: slot " + std::to_string(val) + " paid " +
                      std::to_string(t.rewardAmount) + " " +
                      std::string(engine::EnumName(t.rewardType)));
    if (t.rewardType == RewardType::coins)
      OrbisSdk::Statistics("", "", "Get_coins_task_settle", 0, t.rewardAmount);
    else if (t.rewardType == RewardType::keys)
      OrbisSdk::Statistics("", "", "Get_diamonds_task_settle", 0, t.rewardAmount);
    oriExp = p.amountOfExp();
    oriLevel = p.amountOfLevel();
    p.AddExp(1);
    if (engine::ParticleSystem* ps = At(taskGetPs, val)) ps->Play();
  }
  co_await engine::WaitForSeconds(0.2f);
  UIScreenController* c = UIScreenController::Instance();
  // On the game-over screen the level is not raised here and the experience stays in the profile.
  // The waits below run in a fixed order, each passing at once if its popup is not in front.
  if (!c || c->GetTopScreenName() != "GameoverUI") CheckPlayerLevel();
  while (FrontPopup() == "LevelUpPopup") co_await engine::NextFrame();
  while (FrontPopup() == "RatingPopup") co_await engine::NextFrame();
  while (FrontPopup() == "CelebrationPopup") co_await engine::NextFrame();
}

void TaskList::freshTask(int idx) {
  PlayerInfo& p = PlayerInfo::Instance();
  // The set moves on once per collection: only while a slot stands claimed.
  if (p.TaskRewardAnyPayed()) {
    TasksManager::Instance().SetNewTaskSet();
    p.ResetTaskReward();
  }
  p.waitingNextTaskSet(false);
  // The new mission counts from zero. This must precede the redraw, which reads the stored value.
  SetTaskStartValue(idx, 0);
  FreshtaskContent(idx);
}

// Three points make a level, and a call raises one level at most. It leaves the experience at 0,
// so several callers may ask in a row without raising the level twice.
bool TaskList::CheckPlayerLevel() {
  PlayerInfo& p = PlayerInfo::Instance();
  if (p.amountOfExp() < 3) return false;
  int level = p.amountOfLevel() + 1;
  p.amountOfLevel(level);
  OrbisSdk::Statistics("", "Lv" + std::to_string(p.amountOfLevel()), "player_level", 0, 0);
  p.playerLevelTimes(-p.playOnceTimes());
  p.amountOfExp(static_cast<int64_t>(p.amountOfExp()) - 3);
  if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup("LevelUpPopup");
  p.amountOfExp(0);
  return true;
}

// ---- the wait and its skips ----
void TaskList::RefreshTime() {
  LevelExpManager::Instance().SetNewTime();
}

// Callers must first make sure a wait is pending, since each call moves the set on.
void TaskList::StartNextSet() {
  PlayerInfo& p = PlayerInfo::Instance();
  p.waitingNextTaskSet(false);
  TasksManager::Instance().SetNewTaskSet();
  p.ResetTaskReward();
  RefreshContents(false);
  // RefreshContents stores this only in the popup; here it is stored for every host, after the set
  // number has moved on.
  engine::Prefs::SetInt(kTipTaskSet, p.currentTaskSet());
}

void TaskList::Update() {
  engine::ui::UILabel* time = nextTaskTime.Get();
  // A host without the countdown label does not drive the wait at all.
  if (!time) return;
  LevelExpManager& lem = LevelExpManager::Instance();
  if (!lem.IsCoolingDownOver()) {
    time->SetText(lem.GetCoolingDownTime());
    return;
  }
  time->SetText("");
  PlayerInfo& p = PlayerInfo::Instance();
  // With the cooldown over and no set pending there is nothing to do. StartNextSet clears this
  // flag, so the step below runs once per wait.
  if (!p.waitingNextTaskSet()) return;
  // Sitting out a wait uses up the free skip as well.
  if (!p.hasFreeToNextTaskSet()) p.hasFreeToNextTaskSet(true);
  StartNextSet();
}

void TaskList::OnClickSkipWaitTime() {
  UISliderInController* slide = UISliderInController::Instance();
  if (!hasRewardAd) {
    if (slide) slide->OnNoFreeViewPickedUp();
    return;
  }
  OrbisSdk::Statistics("", "", "click_video_mission_refresh", 0, 0);
  OrbisSdk::TrackEvent("click_video_mission_refresh", "default,default");
  OrbisSdk::TrackEvent("click_video_all_success", "default,default");
  // Asked again because the video seen when the view was drawn may no longer be there.
  if (!OrbisSdk::Instance().HasRewardAd()) {
    if (slide) slide->OnNoFreeViewPickedUp();
    return;
  }
  // Opening the video grants nothing yet. The set moves on in OnFreeView, when the finished event
  // arrives with this same id.
  ScreenHooks::Instance().OpenRewardVideo(kSkipRewardId, "refresh_mission", "taskpopup");
}

void TaskList::OnFreeView(OrbisSdk::AdEventType type, int id) {
  // Other ad events, and videos opened under another id, are not for this list.
  if (type != OrbisSdk::AdEventType::RewardAdShowFinished || id != kSkipRewardId) return;
  // The set moves on once: an answer with nothing to wait for changes nothing.
  if (!PlayerInfo::Instance().waitingNextTaskSet()) return;
  OrbisSdk::Statistics("", "", "show_video_mission_refresh", 0, 0);
  OrbisSdk::TrackEvent("show_video_mission_refresh", "default,default");
  OrbisSdk::TrackEvent("show_video_all_success", "default,default");
  // Update() and TaskHelper::Refresh go by the cooldown as well as the profile, so it is ended
  // together with the wait.
  LevelExpManager::Instance().ForceCoolingDownOver();
  StartNextSet();
}

void TaskList::OnClickFree() {
  PlayerInfo& p = PlayerInfo::Instance();
  // The pointer goes away before the tests below, even if the click turns out to spend nothing.
  if (UIScreenController* c = UIScreenController::Instance()) c->HideTutorial();
  // The free skip is spent once, and only while there is a wait to skip.
  if (p.hasFreeToNextTaskSet() || !p.waitingNextTaskSet()) return;
  p.hasFreeToNextTaskSet(true);
  if (engine::GameObject* clone = freeClone_.Get()) engine::Destroy(clone);
  StartNextSet();
}

// Points a finger at the free skip, once for each list object and only in the popup while the skip
// is unspent and a wait is running.
void TaskList::AfterShow() {
  PlayerInfo& p = PlayerInfo::Instance();
  if (!inFrontUI || hasShowFreeTutrial || !p.waitingNextTaskSet() || p.hasFreeToNextTaskSet())
    return;
  engine::GameObject* free = freeGo.Get();
  engine::GameObject* view = nextTaskViewGo.Get();
  UIScreenController* c = UIScreenController::Instance();
  if (!free || !view || !c) {
    engine::Log::Error("TaskList: the free-skip pointer needs freeGo and nextTaskViewGo", this);
    return;
  }
  // Set only after the needed parts are found, so a failed attempt leaves the pointer for a later
  // show.
  hasShowFreeTutrial = true;
  c->ReadyTutorial();
  // The finger points at a copy placed directly under the wait view, with its own click handler.
  // OnClickFree destroys it through freeClone_.
  engine::GameObject* clone = engine::Instantiate(free, view->transform());
  clone->transform()->SetLocalPosition({0, free->transform()->LocalPosition().y, 0});
  clone->transform()->SetLocalScale({1, 1, 1});
  clone->SetActive(true);
  if (auto* col = clone->GetComponent<engine::ui::UICollider>()) col->SetEnabled(true);
  // The click can come after the list has gone, so the handler holds a reference it can test
  // instead of this.
  engine::Ref<TaskList> self(this);
  engine::ui::UIEventListener::Get(clone)->onClick = [self](engine::GameObject*) {
    if (self) self->OnClickFree();
  };
  freeClone_ = clone;
  float height = 1280;
  if (engine::ui::UIRoot* r = c->root.Get()) height = static_cast<float>(r->ActiveHeight());
  const UIPosScalesAndAtlas* u = &UIPosScalesAndAtlas::Values();
  engine::Vector3 off = u ? engine::Vector3{u->taskPopupButtoneFingerOffset.x,
                                            u->taskPopupButtoneFingerOffset.y,
                                            u->taskPopupButtoneFingerOffset.z}
                          : engine::Vector3{119, -37, 0};
  // Offsets in UI pixels are turned into units in which the active height measures 2: at a height
  // of 1280 an offset of 64 becomes 0.1.
  c->ShowTutorial(clone, {off.x * 2 / height, off.y * 2 / height, off.z * 2 / height},
                  u ? u->taskPopupButtoneFingerRotZ : 0);
}
