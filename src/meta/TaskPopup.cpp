#include "src/meta/TaskPopup.h"

#include "engine/core/World.h"

ENGINE_REGISTER_COMPONENT(TaskPopup)

namespace {
struct TaskPopupState {
  TaskPopup::ShowType curshowType = TaskPopup::ShowType::Mission;
};
}  // namespace

TaskPopup::ShowType& TaskPopup::curshowType() {
  return engine::World::Current().Service<TaskPopupState>().curshowType;
}
