/*
 * Hands out the hook table held as a service of the current world.
 */
#include "src/run/RunHooks.h"

#include "engine/core/World.h"

RunHooks& RunHooks::Instance() {
  return engine::World::Current().Service<RunHooks>();
}
