#pragma once
// The data holder of the not-enough-currency popup: one per world, made on first use, it builds
// the popup's texts and, when a screen controller exists, pushes "NotEnoughCurencyPopup".

#include <optional>
#include <string>

#include "engine/core/Enum.h"

struct InAppData {
  ENGINE_NESTED_ENUM(DataType, int, None, Coin, Coin_Key, Key)
};

struct InAppManagerPopupData {
  std::string popupTitle;
  std::string popupDescription;
  bool isCoins = false;  // coins are missing, else keys
  bool lastIsPopup = false;
};

class InAppManager {
 public:
  // Created on first use.
  static InAppManager& instance();
  // Start-up's creation; nothing more to do here.
  static void Init() { instance(); }

  // Coin means coins are missing, any other kind keys: the title, and the missing amount
  // (cost minus the balance) in two colours.
  void SetupNativePopup(int cost, bool isPopup, InAppData::DataType type);

  // The data of the last request, absent before the first.
  std::optional<InAppManagerPopupData> popupData;
};
