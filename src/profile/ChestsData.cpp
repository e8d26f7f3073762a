#include "src/profile/ChestsData.h"

#include "engine/core/World.h"

namespace {
struct ChestTables {
  OrderedMap<PrizeEntryType, PrizeEntryTemplate> prizeEntryTemplates;
};
}  // namespace

OrderedMap<PrizeEntryType, PrizeEntryTemplate>& ChestsData::prizeEntryTemplates() {
  return engine::World::Current().Service<ChestTables>().prizeEntryTemplates;
}

const PrizeEntryTemplate* ChestsData::GetPrizeEntryTemplate(PrizeEntryType type) {
  return prizeEntryTemplates().Find(type);
}
