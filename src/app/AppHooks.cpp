/*
 * Takes the hooks from the current world, so another world has its own.
 */
#include "src/app/AppHooks.h"

#include "engine/core/World.h"

AppHooks& AppHooks::Instance() {
  return engine::World::Current().Service<AppHooks>();
}
