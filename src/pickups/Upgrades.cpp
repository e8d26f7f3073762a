/*
 * Keeps the upgrade table as a world service and prices its tiers.
 */
#include "src/pickups/Upgrades.h"

#include <algorithm>

#include "engine/core/World.h"
#include "src/profile/TasksManager.h"

namespace {
struct UpgradesTable {
  OrderedMap<PropType, Upgrade> upgrades;
};
}  // namespace

OrderedMap<PropType, Upgrade>& Upgrades::upgrades() {
  return engine::World::Current().Service<UpgradesTable>().upgrades;
}

int Upgrade::getPrice(int tier) const {
  if (!pricesRaw || tier < 0 || tier >= static_cast<int>(pricesRaw->size())) return -1;
  auto& tasks = TasksManager::Instance();
  // The inner max keeps the upper bound from falling below 0, as clamp requires. A base of 500, a
  // multiplier of 100 and 3 sets give 800.
  int sets = std::clamp(tasks.currentTaskSet(), 0, std::max(0, tasks.taskSetStoryCount()));
  return (*pricesRaw)[tier] + levelPriceMultiplyer * sets;
}
