/*
 * Fetches the loading flags from the current world's services, shared by its callers.
 */
#include "src/app/LoadingState.h"

#include "engine/core/World.h"

LoadingState& LoadingState::Instance() {
  return engine::World::Current().Service<LoadingState>();
}
