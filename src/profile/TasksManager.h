#pragma once
// The missions and achievements engine. Everything the player does that a mission can count is
// reported here (PlayerDidThis); the engine adds it to the matching missions and achievements,
// keeps the progress in the profile, completes entries by their template's rule, pays finished
// missions outside a run and moves a paid mission slot on to the next task set.
//
// One index space of 23 combined entries: 0 to 2 are the three mission slots, 3 to 22 the
// twenty achievements (achievement number = entry - 3). Slot k shows the first task of set
// GetTaskID(k); the storyline sets come first, then the repeatable sets, which cycle for ever.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "src/profile/TaskTarget.h"
#include "src/profile/TasksData.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

class TasksManager {
 public:
  static constexpr int kSlots = 3;
  static constexpr int kEntries = 23;

  // Created on first use, after the tables are loaded; a new profile then starts on set 2, so
  // its slots show sets 0, 1 and 2.
  static TasksManager& Instance();
  // Mission slot whose reward was claimed last (1 at start); the set advance zeroes the stored
  // progress of this slot only.
  static int& CurCompleteIdx();

  engine::Event<> onTaskSetComplete;  // never raised
  engine::Event<std::string> onTaskComplete;
  engine::Event<std::string> onAchievementComplete;

  // Reports an action to every entry that counts it, except taskToIgnore (-1: none).
  void PlayerDidThis(TaskTarget myTask, int magnitude, int taskToIgnore = -1);
  void RemoveProgressForThis(TaskTarget myTask);
  // An unfinished entry starts again from 0 (its run counter too).
  void ResetProgressForTaskIndex(int questIndex);
  // The first entry that counts the target is not yet finished; false when none counts it.
  bool IsTaskTargetActive(TaskTarget target);

  std::vector<TaskInfo> GetTaskInfo();
  TaskInfo GetTaskInfo(int taskNumber);
  void GetTaskInfo(int taskNumber, TaskInfo& info);
  // Null for a mission slot or past the entries.
  const AchievementInfo* GetAchievementInfo(int taskNumber);

  void Complete(int task, float completedFactor, bool sendEvenIfInRun);
  void SetNewTaskSet();
  // Level-up rule: below 3 experience nothing; otherwise one level or more, the first for 3
  // experience and each further one for the bracket's cost, then one level-up popup (queued
  // behind the waiting popups when queue is set, else in front).
  void CheckPlayerLevel(bool queue);
  void ResetHaveCharNum();
  // Bound to the runner's landing: back on the ground ends a coins-in-the-air streak.
  void OnChangeIsCharacterOnGround(const engine::Transform* runner);
  // Completes and (outside a run) pays a mission slot at once: the skip-mission items.
  // False when the slot has no mission or is already finished.
  bool SkipTask(int slot);

  // A run is tracked: single-run entries count their own run counters.
  bool inRun() const { return _currentRunProgress.has_value(); }
  void inRun(bool value);

  int currentTaskSet() const;
  int taskSetCount();
  int taskSetStoryCount();
  // Set number of a slot ("TASKIDX" + slot; the slot number without one).
  int GetTaskID(int idx) const;
  // Stores the set the slot moves to next: the next set, or after the last one the first
  // repeatable set.
  void SetTaskIDx(int idx);

  static void LogError(const std::string& msg, const engine::Object* context = nullptr);

  // The runner's time stamp of entering its lane (game time), read when a run ends; the runner
  // installs it when it is wired. Without it the run counts no time in one lane.
  std::function<double()> sameLaneTimeStamp;

 private:
  struct Entry {
    std::optional<Task> task;
    std::optional<TaskTemplate> tmpl;
  };

  void Init();
  const std::vector<TasksData::TaskSet>& tasks();
  // Refills the entries when the profile's set number has changed; false without templates.
  bool Refresh();
  Entry EntryAt(int i);
  int StoredProgress(int i) const;
  void SetStoredProgress(int i, int value);
  std::string ShortText(const TaskTemplate& t, int aim) const;
  void PaySlot(int k);

  std::array<Entry, kEntries> _entries{};
  int _currentTaskSetLoaded = -1;
  bool _achievementsFilled = false;
  bool templatesMissingLogged_ = false;  // a missing table is told once, not at every report
  void LogTemplatesMissing();
  std::optional<std::array<int, kEntries>> _currentRunProgress;
  std::optional<std::vector<TasksData::TaskSet>> _tasks;
  int _storyCount = 0;
};
