/*
 * Looks the hooks up in the current world on each call, caching nothing.
 */
#include "src/profile/ProfileHooks.h"

#include "engine/core/World.h"

ProfileHooks& ProfileHooks::Instance() {
  return engine::World::Current().Service<ProfileHooks>();
}
