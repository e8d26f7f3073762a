/*
 * Looks the observers up in the current world on each call, keeping no pointer of its own.
 */
#include "src/run/MissionsLink.h"

#include "engine/core/World.h"

namespace missions_link {

Observers& Observers::Instance() {
  return engine::World::Current().Service<Observers>();
}

}  // namespace missions_link
