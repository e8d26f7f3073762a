#include "src/server/ServerManager.h"

#include "engine/core/World.h"

ServerManager& ServerManager::Instance() {
  return engine::World::Current().Service<ServerManager>();
}
