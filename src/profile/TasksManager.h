#pragma once
// The missions and achievements engine. This is its least working form: reports are recorded
// (and answerable to tests) but no mission table is read yet; the engine proper replaces it.

#include <utility>
#include <vector>

#include "src/profile/TaskTarget.h"

struct TaskInfo {
  int progress = 0;
  bool complete = false;
};

class TasksManager {
 public:
  static TasksManager& Instance();

  // Combined entry whose reward was claimed last; set by the profile.
  static int& CurCompleteIdx();

  void PlayerDidThis(TaskTarget myTask, int magnitude, int taskToIgnore = -1);
  void RemoveProgressForThis(TaskTarget myTask);
  // Stores the set number the slot will move to.
  void SetTaskIDx(int idx);
  TaskInfo GetTaskInfo(int taskNumber) const;

  int currentTaskSet() const;
  int taskSetStoryCount() const { return 0; }

  // What was reported, in order (myTask, magnitude), and what was reset.
  std::vector<std::pair<TaskTarget, int>> reports;
  std::vector<TaskTarget> removedProgress;
  std::vector<int> taskIdxStored;
};
