#pragma once
// The run's line to the missions engine: reports and progress resets go through here, so the
// run's own tests can see what the run told the engine; plus the two questions the run asks
// (whether a target has an active mission, whether the engine is in its run mode), answered no
// by an engine without them.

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

template <class T = TasksManager>
bool IsTaskTargetActive(TaskTarget target) {
  if constexpr (requires(T & t) { bool(t.IsTaskTargetActive(target)); })
    return T::Instance().IsTaskTargetActive(target);
  else
    return false;
}

template <class T = TasksManager>
bool InRun() {
  if constexpr (requires(T & t) { bool(t.inRun()); })
    return T::Instance().inRun();
  else if constexpr (requires(T & t) { bool(t.inRun); })
    return T::Instance().inRun;
  else
    return false;
}

}  // namespace missions_link
