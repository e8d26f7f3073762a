/*
 * Turns reported player actions into progress, completion and payout for the mission slots and
 * achievements. A report enters PlayerDidThis, which refreshes the cached entries, updates the
 * profile's stored progress or the run counters, and hands completions to Complete. Outside a run
 * a finished slot goes on through PaySlot, CheckPlayerLevel and SetNewTaskSet. SetNewTaskSet sends
 * two reports of its own, so these calls nest and the cached entries can change under a caller.
 * The run counters exist only between inRun(true) and inRun(false), and their presence is what
 * marks a run. The set tables must be loaded before first use, because they are copied once.
 */
#include "src/profile/TasksManager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/app/NotificationsObserver.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Achievements.h"
#include "src/profile/Characters.h"
#include "src/profile/LevelExpManager.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/ProfileHooks.h"
#include "src/profile/Saturate.h"
#include "src/profile/Strings.h"
#include "src/profile/TextColor.h"

namespace {

// Held as a service of the current world, so the value belongs to that world and not to the
// process.
struct TasksState {
  int curCompleteIdx = 1;
};

// For these targets the reported magnitude is the new total, not an increment. With 3 stored, a
// report of 5 means 5, not 8. Only the completeIfEqual branch of PlayerDidThis asks this.
bool IsAbsoluteTarget(TaskTarget t) {
  return t == TaskTarget::GetExactlyAmountOfCoins || t == TaskTarget::PowPropTimes ||
         t == TaskTarget::PowPropLevels || t == TaskTarget::UnlockSkinTimes;
}

// The mission panel's animation start value of a slot ("TaskStartValue" + slot), which the
// panel reads when it next shows; the engine writes it when it pays a slot by itself.
void SetTaskStartValue(int slot, int value) {
  engine::Prefs::SetInt("TaskStartValue" + std::to_string(slot), value);
}

}  // namespace

TasksManager& TasksManager::Instance() {
  engine::World& w = engine::World::Current();
  // Looking for an existing service first makes Init run once per world, on the call that creates
  // it.
  if (auto* t = w.FindService<TasksManager>()) return *t;
  // Registered before the set-up, so that the profile reached from it finds this engine.
  TasksManager& t = w.Service<TasksManager>();
  t.Init();
  return t;
}

int& TasksManager::CurCompleteIdx() {
  return engine::World::Current().Service<TasksState>().curCompleteIdx;
}

// A stored set number of -1 marks a profile that has no missions yet; any other value is left
// alone. With empty tables the set is started with size 0 instead of 3.
void TasksManager::Init() {
  PlayerInfo& profile = PlayerInfo::Instance();
  if (profile.currentTaskSet() == -1) {
    const auto& sets = tasks();
    profile.InitCurrentTaskSet(2, sets.empty() ? 0 : 3, true, -1);
  }
}

void TasksManager::LogError(const std::string& msg, const engine::Object* context) {
  engine::Log::Error(msg, context);
}

// ---- tables ----

const std::vector<TasksData::TaskSet>& TasksManager::tasks() {
  // Storyline and repeatable sets are joined into one list, so an index below _storyCount is a
  // storyline set and the rest repeat. The copy is kept: tables read again later do not reach this
  // engine.
  if (!_tasks) {
    _tasks.emplace(TasksData::singleuseTasks());
    _storyCount = static_cast<int>(_tasks->size());
    const auto& repeatable = TasksData::repeatableTasks();
    _tasks->insert(_tasks->end(), repeatable.begin(), repeatable.end());
  }
  return *_tasks;
}

int TasksManager::taskSetCount() {
  return static_cast<int>(tasks().size());
}

int TasksManager::taskSetStoryCount() {
  // Called for its side effect: _storyCount is 0 until the joined list has been built.
  tasks();
  return _storyCount;
}

int TasksManager::currentTaskSet() const {
  return PlayerInfo::Instance().currentTaskSet();
}

int TasksManager::GetTaskID(int idx) const {
  return engine::Prefs::GetInt("TASKIDX" + std::to_string(idx), idx);
}

void TasksManager::SetTaskIDx(int idx) {
  int cur = currentTaskSet();
  // With 10 storyline and 5 repeatable sets, set 13 leads to 14, and 14 leads back to 10. Without
  // repeatable sets the result lies one past the list, and Refresh then leaves the slot empty.
  int next = cur >= taskSetCount() - 1 ? taskSetStoryCount() : cur + 1;
  engine::Prefs::SetInt("TASKIDX" + std::to_string(idx), next);
}

bool TasksManager::Refresh() {
  int set = currentTaskSet();
  const auto& templates = TasksData::taskTemplates();
  // The entries are rebuilt when the set number changes, or once when the achievement list first
  // becomes available. A changed "TASKIDX" value alone does not trigger this, so a slot's new id
  // shows only after the set number moves too.
  if (set != _currentTaskSetLoaded ||
      (!_achievementsFilled && Achievements::achievementArray().has_value())) {
    const auto& sets = tasks();
    for (int k = 0; k < kSlots; ++k) {
      int id = GetTaskID(k);
      // The id comes from stored preferences and may not fit the loaded tables, so a value out of
      // range empties the slot instead of indexing past the list.
      if (id >= 0 && id < static_cast<int>(sets.size()))
        _entries[k].task = sets[id][0];
      else
        _entries[k].task.reset();
    }
    if (!_achievementsFilled && Achievements::achievementArray()) {
      const auto& list = *Achievements::achievementArray();
      // A list shorter than the fixed number of achievements leaves the remaining entries without
      // a task, and reports skip them.
      for (int i = 0; i < Achievements::NUMBER_OF_ACHIEVEMENTS; ++i)
        if (i < static_cast<int>(list.size())) _entries[kSlots + i].task = list[i];
      _achievementsFilled = true;
    }
    std::string missing;
    for (int i = 0; i < kEntries; ++i) {
      Entry& e = _entries[i];
      // Cleared first, so that an entry whose task changed cannot keep the completion rule of the
      // previous one.
      e.tmpl.reset();
      if (!e.task || !templates) continue;
      if (const TaskTemplate* t = templates->Find(e.task->type))
        e.tmpl = *t;
      else
        missing += " " + std::to_string(i) + " (" + engine::EnumName(e.task->type) + ")";
    }
    // Entries without a template take no reports; one line names them all.
    if (!missing.empty()) LogError("TasksManager: no task template for entries" + missing);
    _currentTaskSetLoaded = set;
  }
  return templates.has_value();
}

// Returns a copy taken after a refresh, so it stays usable when a later payout replaces the cached
// entry.
TasksManager::Entry TasksManager::EntryAt(int i) {
  Refresh();
  return _entries[i];
}

int TasksManager::StoredProgress(int i) const {
  return PlayerInfo::Instance().GetCurrentTaskProgress(i);
}

void TasksManager::SetStoredProgress(int i, int value) {
  PlayerInfo::Instance().SetCurrentTaskProgress(i, value);
}

std::string TasksManager::ShortText(const TaskTemplate& t, int aim) const {
  return TextColor::Format(Strings::Get(t.ultraShortDescription), {std::to_string(aim)});
}

// ---- reports ----

void TasksManager::LogTemplatesMissing() {
  if (templatesMissingLogged_) return;
  templatesMissingLogged_ = true;
  LogError("currentTemplates == null");
}

// Walks all entries, since one action can count for several missions and achievements at once. The
// template's flags choose the rule: at most the aim, exactly the aim, or, without a flag, at least
// the aim.
void TasksManager::PlayerDidThis(TaskTarget myTask, int magnitude, int taskToIgnore) {
  if (!Refresh()) {
    LogTemplatesMissing();
    return;
  }
  // A completion may pay a slot and move it on: the entries are read afresh after each one.
  auto complete = [this](int i, float factor) {
    Complete(i, factor, false);
    Refresh();
  };
  for (int i = 0; i < kEntries; ++i) {
    // A copy, because complete() may refill _entries[i] while t and aim are still in use.
    Entry e = _entries[i];
    if (!e.task || !e.tmpl) continue;
    const TaskTemplate& t = *e.tmpl;
    int aim = e.task->aim;
    // Skipping single-run entries outside a run also guarantees that the run counters exist
    // wherever they are dereferenced for such an entry below.
    if (i == taskToIgnore || (t.singleRun && !inRun()) || t.taskTarget != myTask) continue;
    int p = StoredProgress(i);
    // An unfinished single-run entry counts from its run counter. A finished one keeps its stored
    // value, so that it is still seen as finished.
    if (t.singleRun && p < aim) p = (*_currentRunProgress)[i];
    // Summed in 64 bits and clamped, so a huge magnitude stops at the int limit instead of
    // overflowing.
    int64_t wide = static_cast<int64_t>(p) + magnitude;
    int n = static_cast<int>(std::clamp<int64_t>(wide, INT32_MIN, INT32_MAX));
    // An aim of 0 would divide by zero and counts as fully reached.
    float factor = aim != 0 ? static_cast<float>(n) / static_cast<float>(aim) : 1.0f;

    if (t.completeIfLess) {
      if (n <= aim) {
        if (t.singleRun) (*_currentRunProgress)[i] = n;
        SetStoredProgress(i, aim);
        complete(i, 1);
      } else if (t.singleRun) {
        (*_currentRunProgress)[i] = n;
      } else {
        SetStoredProgress(i, n);
        complete(i, factor);
      }
    } else if (t.completeIfEqual) {
      if (IsAbsoluteTarget(myTask)) {
        SetStoredProgress(i, magnitude);
        n = magnitude;
      }
      if (n == aim) {
        SetStoredProgress(i, aim);
        complete(i, 1);
      }
    } else if (n >= aim) {
      SetStoredProgress(i, aim);
      // Only the report that crosses the aim completes the entry. With aim 10 and progress 8, a
      // report of 5 gives 13, stores 10 and completes; the next one starts from 10 and completes
      // nothing.
      if (p < aim) complete(i, 1);
    } else if (t.singleRun) {
      (*_currentRunProgress)[i] = n;
    } else {
      if (inRun()) (*_currentRunProgress)[i] = n;
      SetStoredProgress(i, n);
      // The factor is below 1 here, for example 0.4 for 4 of 10, and Complete raises no event and
      // pays nothing for it.
      complete(i, factor);
    }
  }
}

void TasksManager::RemoveProgressForThis(TaskTarget myTask) {
  if (!Refresh()) {
    LogTemplatesMissing();
    return;
  }
  for (int i = 0; i < kEntries; ++i) {
    Entry e = EntryAt(i);
    if (e.tmpl && e.tmpl->taskTarget == myTask) ResetProgressForTaskIndex(i);
  }
}

// Finished entries are left as they are, so clearing a target never takes back a completion that
// is still to be claimed.
void TasksManager::ResetProgressForTaskIndex(int questIndex) {
  if (questIndex < 0 || questIndex >= kEntries) return;
  Entry e = EntryAt(questIndex);
  if (!e.task || StoredProgress(questIndex) >= e.task->aim) return;
  SetStoredProgress(questIndex, 0);
  if (_currentRunProgress) (*_currentRunProgress)[questIndex] = 0;
}

// Looks at stored progress only. A single-run entry therefore stays active until it completes,
// whatever its run counter says.
bool TasksManager::IsTaskTargetActive(TaskTarget target) {
  for (int i = 0; i < kEntries; ++i) {
    Entry e = EntryAt(i);
    if (e.tmpl && e.tmpl->taskTarget == target) return StoredProgress(i) < e.task->aim;
  }
  return false;
}

// ---- snapshots ----

std::vector<TaskInfo> TasksManager::GetTaskInfo() {
  std::vector<TaskInfo> all(kEntries);
  for (int i = 0; i < kEntries; ++i) GetTaskInfo(i, all[i]);
  return all;
}

TaskInfo TasksManager::GetTaskInfo(int taskNumber) {
  TaskInfo info;
  GetTaskInfo(taskNumber, info);
  return info;
}

void TasksManager::GetTaskInfo(int taskNumber, TaskInfo& info) {
  info = TaskInfo();
  if (taskNumber < 0 || taskNumber >= kEntries) return;
  Entry e = EntryAt(taskNumber);
  // Set before the check for a mission, so an empty entry still reports its stored number.
  info.progress = StoredProgress(taskNumber);
  if (!e.task || !e.tmpl) return;  // no mission there: never complete
  info.task = *e.task;
  info.template_ = *e.tmpl;
  info.complete = info.progress >= e.task->aim;
  // During a run an unfinished single-run entry shows its run counter: with aim 50, nothing stored
  // and 20 so far, the snapshot says 20.
  if (!info.complete && e.tmpl->singleRun && _currentRunProgress)
    info.progress = (*_currentRunProgress)[taskNumber];
}

// Entry 3 maps to achievement 0 and entry 22 to 19. The pointer leads into the shared achievement
// table and is not owned by the caller.
const AchievementInfo* TasksManager::GetAchievementInfo(int taskNumber) {
  int i = taskNumber - kSlots;
  const auto& infos = Achievements::achievementInfo();
  if (i < 0 || taskNumber >= kEntries || !infos || i >= static_cast<int>(infos->size()))
    return nullptr;
  return &(*infos)[i];
}

// ---- completion and payout ----

void TasksManager::Complete(int task, float completedFactor, bool sendEvenIfInRun) {
  if (task < 0) return;
  PlayerInfo& profile = PlayerInfo::Instance();
  if (task < kSlots) {
    if (completedFactor != 1.0f) return;
    Entry e = EntryAt(task);
    profile.completeTaskCount(SaturatingAdd(profile.completeTaskCount(), 1));
    if (onTaskComplete && e.task && e.tmpl) onTaskComplete(ShortText(*e.tmpl, e.task->aim));
    profile.hasTaskCompleted(true);
    profile.stats()[Stat::TaskCompleted] += 1;
    if (inRun()) return;  // the mission panel claims it after the run
    // Checks every slot, not just the one completed, so missions finished earlier during a run are
    // paid here as well.
    for (int k = 0; k < kSlots; ++k) {
      Entry slot = EntryAt(k);
      if (slot.task && StoredProgress(k) >= slot.task->aim) PaySlot(k);
    }
    return;
  }
  if (inRun() && !sendEvenIfInRun) return;
  if (task - kSlots >= Achievements::NUMBER_OF_ACHIEVEMENTS) {
    LogError("Tasks.Complete: achievement index is out of bounds");
    return;
  }
  if (completedFactor != 1.0f) return;
  Entry e = EntryAt(task);
  if (onAchievementComplete && e.task && e.tmpl)
    onAchievementComplete(ShortText(*e.tmpl, e.task->aim));
  NotificationsObserver::Instance().NotifyNotificationDataChange(
      NotificationType::AchiementFinished);
}

// The slot must hold a task, since it is dereferenced unchecked; Complete tests this before
// calling.
void TasksManager::PaySlot(int k) {
  PlayerInfo& profile = PlayerInfo::Instance();
  // Copied before the set advances, because afterwards the slot may show another mission with
  // another reward.
  Task t = *EntryAt(k).task;
  profile.SetCurrentTaskRewardTrue(k);
  switch (t.rewardType) {
    case RewardType::coins:
      profile.AddCoins(t.rewardAmount);
      break;
    case RewardType::keys:
      profile.AddKeys(t.rewardAmount);
      break;
    case RewardType::headstart2000:
      profile.IncreaseUpgradeAmount(PropType::headstart2000, t.rewardAmount);
      break;
    case RewardType::scorebooster:
      profile.IncreaseUpgradeAmount(PropType::scorebooster, t.rewardAmount);
      break;
    default:
      break;  // other kinds pay nothing
  }
  // Each paid mission gives one experience point, so the level check has to follow it.
  profile.AddExp(1);
  CheckPlayerLevel(true);
  SetNewTaskSet();
  profile.ResetTaskReward();
  profile.waitingNextTaskSet(false);
  SetTaskStartValue(k, 0);
}

bool TasksManager::SkipTask(int slot) {
  if (slot < 0 || slot >= kSlots) return false;
  Entry e = EntryAt(slot);
  if (!e.task || StoredProgress(slot) >= e.task->aim) return false;
  // Stored before Complete, whose payment loop would otherwise see an unfinished slot and pass it
  // by. During a run the skip only completes the mission.
  SetStoredProgress(slot, e.task->aim);
  Complete(slot, 1, false);
  return true;
}

void TasksManager::SetNewTaskSet() {
  // Sent before the set number changes, so the outgoing missions count it; ReachTaskSet below is
  // sent afterwards and counts for the incoming ones.
  PlayerDidThis(TaskTarget::TaskSet, 1, -1);
  PlayerInfo& profile = PlayerInfo::Instance();
  int count = taskSetCount();
  int story = taskSetStoryCount();
  int repeatable = count - story;
  int cur = profile.currentTaskSet();
  // Stepping back by the number of repeatable sets makes the list wrap. With 10 storyline and 5
  // repeatable sets, 14 becomes 9 and next is 10. A stored 20 gives 16, which the modulo below
  // turns into 11.
  int base = cur >= count - 1 ? cur - repeatable : cur;
  int next = base + 1;
  // A set number beyond a table that has shrunk since it was stored falls back into the
  // repeatable sets.
  if (next >= count && repeatable > 0) next = story + (next - story) % repeatable;
  profile.taskCompletedSum(SaturatingAdd(profile.taskCompletedSum(), 1));
  // Without repeatable sets the number can run past the list; the set then has size 0.
  int size = next >= 0 && next < count ? 3 : 0;
  profile.InitCurrentTaskSet(next, size, true, CurCompleteIdx());
  PlayerDidThis(TaskTarget::ReachTaskSet, 1, -1);
}

void TasksManager::CheckPlayerLevel(bool queue) {
  PlayerInfo& profile = PlayerInfo::Instance();
  // At the top level nothing can be gained, and the experience is kept.
  if (profile.amountOfExp() < 3 || profile.amountOfLevel() >= 999) return;
  int threshold = 3;
  do {
    int level = profile.amountOfLevel() + 1;
    profile.amountOfLevel(level);
    // Read back, so that the cost below follows the level the profile actually holds.
    level = profile.amountOfLevel();
    OrbisSdk::Statistics("", TextColor::Format("Lv{0}", {std::to_string(level)}), "player_level", 0,
                         0);
    profile.playerLevelTimes(-profile.playOnceTimes());
    profile.amountOfExp(static_cast<int64_t>(profile.amountOfExp()) - threshold);
    // The cost of the next level grows with the one just reached: at level 4 a coefficient of 2
    // gives 2 * 3 + 8 = 14. The clamp keeps it at 1 or more, so each round uses up experience, and
    // within the range of int.
    float cost = LevelExpManager::GetExpCoefficient(level) * static_cast<float>(level - 1) + 8;
    threshold = static_cast<int>(std::clamp(cost, 1.0f, 2.0e9f));
    if (level >= 999) break;
  } while (threshold <= profile.amountOfExp());
  const ProfileHooks& hooks = ProfileHooks::Instance();
  const auto& show = queue ? hooks.queuePopupAfterActive : hooks.pushPopup;
  if (show) show("LevelUpPopup");
}

void TasksManager::ResetHaveCharNum() {
  // The count below is a total but reports are added up, so the old progress must go first: 4
  // stored and 5 owned would otherwise make 9.
  RemoveProgressForThis(TaskTarget::HaveCharacters);
  PlayerInfo& profile = PlayerInfo::Instance();
  int owned = 0;
  int count = static_cast<int>(Characters::characterData().Size());
  for (int i = 0; i < count; ++i)
    if (profile.IsCollectionComplete(static_cast<Characters::CharacterType>(i))) ++owned;
  PlayerDidThis(TaskTarget::HaveCharacters, owned, -1);
}

void TasksManager::OnChangeIsCharacterOnGround(const engine::Transform* runner) {
  // A landing at height 1 or above, measured in local position, keeps the streak.
  if (runner && runner->LocalPosition().y < 1.0f)
    RemoveProgressForThis(TaskTarget::EarnCoinWithoutTouchingGround);
}

// ---- run mode ----

void TasksManager::inRun(bool value) {
  if (value) {
    _currentRunProgress.emplace();
    _currentRunProgress->fill(0);
    return;
  }
  if (!_currentRunProgress) return;
  const auto& topScreen = ProfileHooks::Instance().topScreenName;
  // Leaving from the pause screen does not count as finishing, so at-most missions are not granted
  // then.
  bool paused = topScreen && topScreen() == "PauseUI";
  if (!paused) {
    // A run that ended under the limit completes its at-most missions.
    for (int i = 0; i < kEntries; ++i) {
      Entry e = EntryAt(i);
      if (!e.task || !e.tmpl || !e.tmpl->singleRun || !e.tmpl->completeIfLess) continue;
      if ((*_currentRunProgress)[i] < e.task->aim) {
        SetStoredProgress(i, e.task->aim);
        // The run is still tracked at this point, so a mission slot is completed but not paid yet.
        Complete(i, 1, false);
      }
    }
  }
  int seconds = 0;
  if (sameLaneTimeStamp)
    seconds = static_cast<int>(std::max(0.0, engine::Time::GameTime() - sameLaneTimeStamp()));
  PlayerDidThis(TaskTarget::StayInOneLane, seconds, -1);
  // An unfinished lane mission keeps nothing from this run, so times of separate runs do not add
  // up.
  RemoveProgressForThis(TaskTarget::StayInOneLane);
  _currentRunProgress.reset();
}
