#pragma once
// The per-run save-me counters (key price, video revives taken, popups shown) and the flag that
// freezes the speed ramp and the run clocks while a save-me decision is open. One per world.

class SaveMeManager {
 public:
  static int& _numberOfUsedKeysInCurrentRun();
  static int& _numberOfFreeVideoInCurrentRun();
  static int& _numberInCurrentRun();
  static bool& IS_PURCHASE_MADE_FROM_INGAME();
  static bool& IS_PURCHASE_RUNNING_INGAME();

  static void ResetSaveMeForNewRun();
  // The key price: the counter less the revive-discount upgrade, at least 1.
  static int GetNumberOfKeysToSaveMe();
  static void IncrementNumberOfUsedKeys();
  static void IncrementNumberOfFreeVideo();
  static void IncrementNumber();
  static void SkipReviveIfPurchaseFailed();
};
