/*
 * Keeps the helmet records and their order together in one table per world, handed out by
 * reference, so callers' changes are shared.
 */
#include "src/pickups/Helmets.h"

#include "engine/core/World.h"

namespace {
struct HelmetsTable {
  OrderedMap<Helmets::HelmType, Helmets::Helm> helmData;
  std::vector<Helmets::HelmType> helmOrder;
};
}  // namespace

OrderedMap<Helmets::HelmType, Helmets::Helm>& Helmets::helmData() {
  return engine::World::Current().Service<HelmetsTable>().helmData;
}

std::vector<Helmets::HelmType>& Helmets::helmOrder() {
  return engine::World::Current().Service<HelmetsTable>().helmOrder;
}
