#include "src/profile/BattlePassManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/profile/EventReply.h"

using namespace event_reply;

DateTime BattlePassManager::lastLocalTime = DateTime::MinValue();

BattlePassManager& BattlePassManager::Instance() {
  return engine::World::Current().Service<BattlePassManager>();
}

void BattlePassManager::RequestBattlePassInfo() {
  RequestDue(packTime, campaignInfoFromServer);
}

bool BattlePassManager::IsInBattlePass() {
  if (!campaignInfoFromServer) return false;
  if (endPackTime <= Clock::UtcNow() || engine::Prefs::GetString("BattlePassLocalKey") != season)
    ResetSeason(season);
  return WindowOpen(lastLocalTime, startPackTime, endPackTime) && !BattlePassData.empty();
}

const BattlePassManager::BattlePassItemData* BattlePassManager::GetBattlePassItemData(
    int idx) const {
  for (const auto& step : BattlePassData)
    if (step.idx == idx) return &step;
  return nullptr;
}

RewardType BattlePassManager::BattlePassItemData::GetRewardType(int val) {
  return val >= 1 && val <= 4 ? static_cast<RewardType>(val) : RewardType::coins;
}

bool BattlePassManager::BattlePassItemData::InitItemData(const engine::Json& dict) {
  if (!dict.is_object()) return false;
  auto level = dict.find("level");
  auto dist = dict.find("distance");
  if (level == dict.end() || dist == dict.end()) return false;
  auto l = AnyInt(*level);
  auto d = AnyInt(*dist);
  if (!l || !d) return false;
  idx = *l;
  distance = *d;
  auto free = dict.find("free");
  if (free == dict.end() || !free->is_object()) return true;
  if (auto id = free->find("id"); id != free->end()) {
    auto v = AnyInt(*id);
    if (!v) return false;
    Freereward = GetRewardType(*v);
  }
  if (auto num = free->find("num"); num != free->end()) {
    auto v = AnyInt(*num);
    if (!v || *v <= 0) {
      // Only a positive amount is paid; anything else leaves the step without a reward.
      Freereward = RewardType::notset;
      FreerewardNum = 0;
      return true;
    }
    FreerewardNum = *v;
  }
  return true;
}
