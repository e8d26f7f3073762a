#pragma once
// The run's line to the missions engine: reports and progress resets go through here, plus the
// two questions the run asks (whether a target has an active mission, whether the engine is in
// its run mode).

#include "src/profile/TaskTarget.h"
#include "src/profile/TasksManager.h"

namespace missions_link {

inline void Report(TaskTarget target, int magnitude) {
  TasksManager::Instance().PlayerDidThis(target, magnitude, -1);
}

inline void Clear(TaskTarget target) {
  TasksManager::Instance().RemoveProgressForThis(target);
}

inline bool IsTaskTargetActive(TaskTarget target) {
  return TasksManager::Instance().IsTaskTargetActive(target);
}

inline bool InRun() {
  return TasksManager::Instance().inRun();
}

}  // namespace missions_link
