#pragma once
// The front of the profile's pending celebration rewards: adds records with a fresh id and saves,
// hands them to the popups and removes them once paid.

#include <vector>

#include "src/profile/CelebrationReward.h"

class RewardManager {
 public:
  // Nothing sets it; false unless a caller does.
  static bool& canShowMultipleQueuedCelebrations();

  // Refuses records without origin or type; the profile is always saved.
  static void AddRewardToUnlock(CelebrationReward& reward, bool shouldSaveToDisk);
  // For prizes of unknown kind; chests are handled elsewhere.
  static void AddRewardToUnlock(CelebrationRewardOrigin origin);
  // Gives the record an id when it has none (or one already listed) and adds it.
  static void AddChestToUnlock(CelebrationReward& reward, bool shouldSaveToDisk);

  // The last added reward alone while one is remembered, else every pending one.
  static std::vector<CelebrationReward> GetRewardsToUnlockForCelebration();
  static const std::vector<CelebrationReward>& GetAllRewardsToUnlockForCelebration();
  static void RewardPayedOut(const CelebrationReward& reward);
  static int rewardsToUnlockCount();
  static bool IsRewardChest(const CelebrationReward& reward);
};
