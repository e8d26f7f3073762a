#include "src/rewards/FreeRewardManager.h"

#include "engine/core/World.h"

FreeRewardManager& FreeRewardManager::Instance() {
  return engine::World::Current().Service<FreeRewardManager>();
}

void FreeRewardManager::SetDailyLandingAward(const DailyLandingAward& award,
                                             const std::string& method,
                                             std::function<void()> callback) {
  lastDailyAward = award;
  lastMethod = method;
  if (callback) callback();
}
