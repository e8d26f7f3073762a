/*
 * Keeps the save-me counters and purchase flags in a per-world service and derives the key price
 * from them. The accessors return references, so callers can change the state directly.
 * ResetSaveMeForNewRun restores the counters but leaves the purchase flags alone.
 */
#include "src/run/SaveMeManager.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"
#include "src/run/Revive.h"
#include "src/run/RunHooks.h"

namespace {
struct SaveMeState {
  // The undiscounted price of the next revive rather than a tally: it starts at 2 and doubles with
  // each IncrementNumberOfUsedKeys.
  int usedKeys = 2;
  int freeVideos = 0;
  int shown = 0;
  bool purchaseMade = false;
  bool purchaseRunning = false;
};
SaveMeState& SaveMeData() {
  return engine::World::Current().Service<SaveMeState>();
}
}  // namespace

int& SaveMeManager::_numberOfUsedKeysInCurrentRun() {
  return SaveMeData().usedKeys;
}
int& SaveMeManager::_numberOfFreeVideoInCurrentRun() {
  return SaveMeData().freeVideos;
}
int& SaveMeManager::_numberInCurrentRun() {
  return SaveMeData().shown;
}
bool& SaveMeManager::IS_PURCHASE_MADE_FROM_INGAME() {
  return SaveMeData().purchaseMade;
}
bool& SaveMeManager::IS_PURCHASE_RUNNING_INGAME() {
  return SaveMeData().purchaseRunning;
}

void SaveMeManager::ResetSaveMeForNewRun() {
  SaveMeData().usedKeys = 2;
  SaveMeData().freeVideos = 0;
  SaveMeData().shown = 0;
}

// The upgrade's duration is read as a number of keys, its fraction cut off. A counter of 4 with
// 1.5 costs 3; a counter of 2 with 3 would be -1 and costs 1.
int SaveMeManager::GetNumberOfKeysToSaveMe() {
  int discount = 0;
  if (PlayerInfo* p = PlayerInfo::TryInstance())
    discount = static_cast<int>(p->GetPowerupDuration(PropType::GemRevive));
  int price = _numberOfUsedKeysInCurrentRun() - discount;
  return price < 2 ? 1 : price;
}

void SaveMeManager::IncrementNumberOfUsedKeys() {
  int& n = _numberOfUsedKeysInCurrentRun();
  n = n < 1 ? 2 : n * 2;
}

void SaveMeManager::IncrementNumberOfFreeVideo() {
  int& n = _numberOfFreeVideoInCurrentRun();
  n = n < 0 ? 0 : n + 1;
}

void SaveMeManager::IncrementNumber() {
  int& n = _numberInCurrentRun();
  n = n < 0 ? 0 : n + 1;
}

void SaveMeManager::SkipReviveIfPurchaseFailed() {
  std::optional<std::string> top = RunHooks::Instance().TopScreenName();
  if (!top) {
    engine::Log::Warning("SaveMeManager: UIScreenController instance null");
    return;
  }
  // The flags are cleared before the revive is skipped, so one purchase leads to one skip.
  if (*top == "IngameUI" && IS_PURCHASE_MADE_FROM_INGAME()) {
    IS_PURCHASE_MADE_FROM_INGAME() = false;
    IS_PURCHASE_RUNNING_INGAME() = false;
    if (Revive* r = Revive::Instance())
      r->SendSkipRevive();
    else
      engine::Log::Warning("SaveMeManager: reviveInstance is null");
  }
  engine::Time::SetTimeScale(1);
}
