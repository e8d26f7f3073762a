#pragma once
// The run's line to the missions engine: reports and progress resets go through here, so the
// run's own tests can see what the run told the engine; plus the two questions the run asks
// (whether a target has an active mission, whether the engine is in its run mode).

#include "engine/core/Event.h"
#include "src/profile/TaskTarget.h"
#include "src/profile/TasksManager.h"

namespace missions_link {

struct Observers {
  static Observers& Instance();
  engine::Event<TaskTarget, int> reported;
  engine::Event<TaskTarget> cleared;
};

inline void Report(TaskTarget target, int magnitude) {
  TasksManager::Instance().PlayerDidThis(target, magnitude, -1);
  Observers::Instance().reported(target, magnitude);
}

inline void Clear(TaskTarget target) {
  TasksManager::Instance().RemoveProgressForThis(target);
  Observers::Instance().cleared(target);
}

inline bool IsTaskTargetActive(TaskTarget target) {
  return TasksManager::Instance().IsTaskTargetActive(target);
}

inline bool InRun() {
  return TasksManager::Instance().inRun();
}

}  // namespace missions_link
