/*
 * Maps each chest kind to two model templates, one for the cell and one for opening. Awake
 * registers the component in a per-world state and builds both maps from the configured list; the
 * getters then load a template by its path. A kind without an entry or with an empty path gives
 * null, so callers must check.
 */
#include "src/rewards/ChestModelFactory.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"

ENGINE_DEFINE_COMPONENT(ChestModelFactory)
namespace {
struct FactoryState {
  engine::Ref<ChestModelFactory> instance;
};
FactoryState& Factory() { return engine::World::Current().Service<FactoryState>(); }

engine::GameObject* Template(const std::map<ChestType, std::string>& map, ChestType type) {
  auto it = map.find(type);
  if (it == map.end() || it->second.empty()) return nullptr;
  return engine::Resources::LoadTemplate(it->second);
}
}  // namespace

ChestModelFactory* ChestModelFactory::Instance() {
  FactoryState& s = Factory();
  if (!s.instance) s.instance = engine::Ref<ChestModelFactory>(engine::FindObjectOfType<ChestModelFactory>(true));
  return s.instance.Get();
}

// Clearing first lets the list be built again. Both maps get the same keys, so checking one finds
// a duplicate in either. A throw keeps what was added before it: for kinds A, B, A the maps hold A
// and B.
void ChestModelFactory::Build() {
  chestInCellThatMatchChestType.clear();
  chestForOpenThatMatchChestType.clear();
  for (const ChestSelection& s : chestSelections) {
    if (chestInCellThatMatchChestType.count(s.chestType))
      throw std::invalid_argument("ChestModelFactory: the chest kind " +
                                  engine::EnumName(s.chestType) + " is listed twice");
    chestInCellThatMatchChestType[s.chestType] = s.chestPrefabInCell;
    chestForOpenThatMatchChestType[s.chestType] = s.chestPrefabForOpen;
  }
}

void ChestModelFactory::Awake() {
  FactoryState& s = Factory();
  if (!s.instance) s.instance = engine::Ref<ChestModelFactory>(this);
  try {
    Build();
  } catch (const std::invalid_argument& e) {
    // A broken list shows no models rather than stopping the game.
    engine::Log::Error(e.what(), this);
  }
}

void ChestModelFactory::OnDestroy() {
  FactoryState& s = Factory();
  // Only the registered component clears the entry, so destroying a second copy leaves the first
  // in place.
  if (s.instance.Get() == this) s.instance = {};
}

engine::GameObject* ChestModelFactory::GetChestInCell(ChestType type) const {
  return Template(chestInCellThatMatchChestType, type);
}

engine::GameObject* ChestModelFactory::GetChestForOpen(ChestType type) const {
  return Template(chestForOpenThatMatchChestType, type);
}
