#include "src/profile/TasksManager.h"

#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"

namespace {
struct TasksState {
  int curCompleteIdx = 1;
};
}  // namespace

TasksManager& TasksManager::Instance() {
  return engine::World::Current().Service<TasksManager>();
}

int& TasksManager::CurCompleteIdx() {
  return engine::World::Current().Service<TasksState>().curCompleteIdx;
}

void TasksManager::PlayerDidThis(TaskTarget myTask, int magnitude, int taskToIgnore) {
  reports.emplace_back(myTask, magnitude);
}

void TasksManager::RemoveProgressForThis(TaskTarget myTask) {
  removedProgress.push_back(myTask);
}

void TasksManager::SetTaskIDx(int idx) {
  taskIdxStored.push_back(idx);
}

TaskInfo TasksManager::GetTaskInfo(int taskNumber) const {
  return {PlayerInfo::Instance().GetCurrentTaskProgress(taskNumber), false};
}

int TasksManager::currentTaskSet() const {
  return PlayerInfo::Instance().currentTaskSet();
}
