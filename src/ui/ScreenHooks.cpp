/*
 * Looks the hook table up as a service of the current world.
 */
#include "src/ui/ScreenHooks.h"

#include "engine/core/World.h"

ScreenHooks& ScreenHooks::Instance() {
  return engine::World::Current().Service<ScreenHooks>();
}
