/*
 * Puts rules and ids in front of the pending list that PlayerInfo owns; no reward is stored here.
 * A reward enters through AddRewardToUnlock or AddChestToUnlock, is read by the two getters, and
 * leaves through RewardPayedOut once given. The only state of its own is a flag kept per world.
 */
#include "src/profile/RewardManager.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "src/profile/DateTime.h"
#include "src/profile/PlayerInfo.h"

namespace {
struct RewardManagerState {
  bool canShowMultipleQueuedCelebrations = false;
};
}  // namespace

// Returns a reference, so a caller sets the flag by assigning to the result.
bool& RewardManager::canShowMultipleQueuedCelebrations() {
  return engine::World::Current().Service<RewardManagerState>().canShowMultipleQueuedCelebrations;
}

void RewardManager::AddRewardToUnlock(CelebrationReward& reward, bool shouldSaveToDisk) {
  if (reward.CelebrationRewardOrigin == CelebrationRewardOrigin::Notset ||
      reward.rewardType == CelebrationRewardType::_notset) {
    engine::Log::Warning("RewardManager You can't add a not set reward to unlock");
    return;
  }
  AddChestToUnlock(reward, true);
}

void RewardManager::AddRewardToUnlock(CelebrationRewardOrigin origin) {
  if (origin == CelebrationRewardOrigin::Chest || origin == CelebrationRewardOrigin::SuperChest ||
      origin == CelebrationRewardOrigin::ChestMini)
    return;
  engine::Log::Warning(
      "RewardManger Use this method for unknown prize only: MB, SMB,WCMB,WCSMB and MMB.");
}

void RewardManager::AddChestToUnlock(CelebrationReward& reward, bool shouldSaveToDisk) {
  PlayerInfo& profile = PlayerInfo::Instance();
  bool exists = false;
  for (const auto& r : profile.pendingRewards())
    if (r.Uid == reward.Uid) exists = true;
  // Clock ticks plus a random offset make it unlikely that two rewards added in the same instant
  // share an id.
  if (reward.Uid < 1 || exists) reward.Uid = Clock::Now().ticks + engine::Random::Range(0, INT_MAX);
  if (exists) return;
  profile.AddPendingReward(reward);
  if (shouldSaveToDisk) profile.SaveIfDirty();
}

std::vector<CelebrationReward> RewardManager::GetRewardsToUnlockForCelebration() {
  PlayerInfo& profile = PlayerInfo::Instance();
  // Setting the flag shows the whole queue even while a last added reward is remembered.
  if (profile.lastAddedReward() && !canShowMultipleQueuedCelebrations())
    return {*profile.lastAddedReward()};
  return profile.pendingRewards();
}

// Gives a reference, not a copy, so paying out rewards while looping over it can upset the loop.
const std::vector<CelebrationReward>& RewardManager::GetAllRewardsToUnlockForCelebration() {
  return PlayerInfo::Instance().pendingRewards();
}

void RewardManager::RewardPayedOut(const CelebrationReward& reward) {
  PlayerInfo::Instance().RemovePendingReward(reward);
}

int RewardManager::rewardsToUnlockCount() {
  return static_cast<int>(PlayerInfo::Instance().pendingRewards().size());
}

bool RewardManager::IsRewardChest(const CelebrationReward& reward) {
  return reward.CelebrationRewardOrigin == CelebrationRewardOrigin::Chest ||
         reward.CelebrationRewardOrigin == CelebrationRewardOrigin::SuperChest;
}
