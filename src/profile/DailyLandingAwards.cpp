#include "src/profile/DailyLandingAwards.h"

#include "engine/core/World.h"

namespace {
struct DailyTable {
  std::vector<DailyLandingAward> awards;
};
}  // namespace

std::vector<DailyLandingAward>& DailyLandingAwards::awards() {
  return engine::World::Current().Service<DailyTable>().awards;
}

const DailyLandingAward* DailyLandingAwards::GetDailyLandingAwardByID(int id) {
  auto& list = awards();
  if (id < 1 || id > static_cast<int>(list.size())) return nullptr;
  return &list[id - 1];
}
