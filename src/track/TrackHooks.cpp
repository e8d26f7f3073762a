/*
 * Returns the hook table held as a service of the current world.
 */
#include "src/track/TrackHooks.h"

#include "engine/core/World.h"

TrackHooks& TrackHooks::Instance() {
  return engine::World::Current().Service<TrackHooks>();
}
