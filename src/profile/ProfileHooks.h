#pragma once
// What the profile asks of the parts above it: the server (the level upload), the rewards (the
// daily award's popup, the running trial, the not-enough-currency popup), the run's statistics,
// the meta-game (the upgrade screen's free pick, the character screen's purchase answers, the
// runner's look) and the screen controller (popups and the top screen). The composition step
// (WireHooks) fills them; an empty hook, or one whose owner has gone, gives the answer noted.
// One instance per world, so tests start with every entry empty.

#include <functional>
#include <optional>
#include <string>

#include "src/common/PropType.h"
#include "src/profile/Characters.h"
#include "src/profile/DailyLandingAwards.h"
#include "src/profile/TrialInfo.h"

struct ProfileHooks {
  static ProfileHooks& Instance();

  // Server.
  std::function<void(const std::string& level)> uploadPlayerLevel;  // UploadPlayerLevel; nothing
  // Rewards.
  std::function<void(const DailyLandingAward& award, const std::string& method,
                     std::function<void()> callback)>
      showDailyLandingAward;                    // FreeRewardManager.SetDailyLandingAward; nothing
  std::function<int()> currentTrialIndex;       // TrialManager.CurrentTrialIndex; -1
  // TrialManager.currentTrialInfo, which a completed trial clears; null.
  std::function<std::optional<TrialInfo>*()> currentTrialInfo;
  // The not-enough-currency popup for coins (else keys): InAppManager.SetupNativePopup; nothing.
  std::function<void(int price, bool isPopup, bool coins)> notEnoughCurrency;
  // The update popup, for an update (true) or its reward (false); nothing.
  std::function<void(bool update)> showUpdatePopup;
  // Run statistics.
  std::function<int()> tutorialUpgradeSkill;    // GameStats.tutorialUpgradeSkill; 0
  std::function<bool()> scoreBooster5Activated;  // GameStats.scoreBooster5Activated; false
  // Meta-game.
  std::function<PropType()> freeUpgradeType;    // UpgradeScreen.curFreeType; _notset
  // The runner runs with this character and outfit: UIModelController.SelectCharacterForPlay.
  std::function<void(Characters::CharacterType type, int themeIndex)> selectCharacterForPlay;
  // The character screen's answers to a purchase: CharacterScreenManager.CharacterPurchase...
  std::function<void(Characters::CharacterType type, int themeIndex)> characterPurchaseSucceeded;
  std::function<void()> characterPurchaseFailed;
  // Screen controller (none in the scene: nothing, and the top screen is "").
  std::function<void(const std::string& name)> pushPopup;
  std::function<void(const std::string& name)> queuePopupAfterActive;
  std::function<void()> queueChest;
  std::function<std::string()> topScreenName;

  std::optional<TrialInfo>* CurrentTrialInfo() const {
    return currentTrialInfo ? currentTrialInfo() : nullptr;
  }
};
