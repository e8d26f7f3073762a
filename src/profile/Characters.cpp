#include "src/profile/Characters.h"

#include "engine/core/World.h"

namespace {
struct CharacterTables {
  OrderedMap<Characters::CharacterType, Characters::Model> data;
  std::vector<Characters::CharacterType> order;
};
}  // namespace

OrderedMap<Characters::CharacterType, Characters::Model>& Characters::characterData() {
  return engine::World::Current().Service<CharacterTables>().data;
}

std::vector<Characters::CharacterType>& Characters::characterOrder() {
  return engine::World::Current().Service<CharacterTables>().order;
}
