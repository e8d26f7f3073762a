#include "src/meta/CharacterScreenManager.h"

#include "engine/core/World.h"

CharacterScreenManager& CharacterScreenManager::Instance() {
  return engine::World::Current().Service<CharacterScreenManager>();
}
