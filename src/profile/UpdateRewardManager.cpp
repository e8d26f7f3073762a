/*
 * Picks two neighbouring rewards from a circular list and pays one out to the player's profile.
 * The starting place comes from the profile, and GetUpdateRewardInfo hands back the following
 * place without storing it, so the caller decides when the rotation moves on. GetReward needs no
 * manager object: it works from the reward passed in.
 */
#include "src/profile/UpdateRewardManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/TasksManager.h"
#include "src/profile/Utils.h"

ENGINE_DEFINE_COMPONENT(UpdateRewardManager)

namespace {
// Kept as a service of the current world, so the cached manager belongs to that world.
struct UpdateRewardHolder {
  engine::Ref<UpdateRewardManager> manager;
};
}  // namespace

UpdateRewardManager* UpdateRewardManager::Instance() {
  auto& holder = engine::World::Current().Service<UpdateRewardHolder>();
  if (!holder.manager)
    holder.manager = engine::Ref<UpdateRewardManager>(Utils::FindObject<UpdateRewardManager>());
  return holder.manager.Get();
}

int UpdateRewardManager::GetUpdateRewardInfo(const UpdateReward*& one,
                                             const UpdateReward*& two) const {
  int stored = PlayerInfo::Instance().updateRewardIndex();
  int n = static_cast<int>(updateRewards.size());
  if (n == 0) {
    one = two = nullptr;
    return stored;
  }
  // The double remainder brings a negative index into range: with 3 rewards, -1 gives (-1 + 3) % 3
  // = 2, and next wraps to 0. A single reward is returned as both.
  int i = ((stored % n) + n) % n;
  int next = (i + 1) % n;
  // These point into updateRewards, so they hold only until that vector is changed.
  one = &updateRewards[i];
  two = &updateRewards[next];
  return next;
}

void UpdateRewardManager::GetReward(const UpdateReward* reward, int multiple) {
  if (!reward) return;
  // Multiplied in 64 bits, then clamped: 2000000000 x 2 pays 2147483647 instead of overflowing an
  // int.
  int amount = static_cast<int>(
      std::clamp<int64_t>(static_cast<int64_t>(reward->number) * multiple, INT_MIN, INT_MAX));
  PlayerInfo& profile = PlayerInfo::Instance();
  switch (reward->rewardType) {
    case UpdateRewardType::Coins:
      profile.AddCoins(amount);
      // Earned coins also count towards the tasks, which the other kinds do not report here.
      TasksManager::Instance().PlayerDidThis(TaskTarget::EarnCoin, amount, -1);
      break;
    case UpdateRewardType::Keys:
      profile.AddKeys(amount);
      break;
    case UpdateRewardType::HeadSprint:
      profile.IncreaseUpgradeAmount(PropType::headstart2000, amount);
      break;
    case UpdateRewardType::ScoreBooster:
      profile.IncreaseUpgradeAmount(PropType::scorebooster, amount);
      break;
    case UpdateRewardType::Helmet:
      profile.IncreaseUpgradeAmount(PropType::helmet, amount);
      break;
    case UpdateRewardType::Chest:
      profile.IncreaseUpgradeAmount(PropType::chest, amount);
      break;
    case UpdateRewardType::Token:
      profile.CollectSymbol(Characters::CharacterType::nijia, amount);
      break;
    default:
      break;
  }
}
