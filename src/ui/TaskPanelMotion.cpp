/*
 * Gives callers the panel-motion flags shared within the current world.
 */
#include "src/ui/TaskPanelMotion.h"

#include "engine/core/World.h"

TaskPanelMotion& TaskPanelMotion::Instance() {
  return engine::World::Current().Service<TaskPanelMotion>();
}
