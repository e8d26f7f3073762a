#include "src/rewards/TrialManager.h"

#include "engine/core/World.h"

TrialManager& TrialManager::Instance() {
  return engine::World::Current().Service<TrialManager>();
}
