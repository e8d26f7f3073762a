/*
 * Works out how much of a currency is missing, stores the popup's texts in popupData, then asks
 * the screen controller to open the popup.
 */
#include "src/rewards/InAppManager.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/Strings.h"
#include "src/profile/TextColor.h"
#include "src/ui/UIScreenController.h"

InAppManager& InAppManager::instance() {
  return engine::World::Current().Service<InAppManager>();
}

void InAppManager::SetupNativePopup(int cost, bool isPopup, InAppData::DataType type) {
  PlayerInfo& profile = PlayerInfo::Instance();
  bool coins = type == InAppData::DataType::Coin;
  // Widened to 64 bits so the difference cannot overflow int before the clamp.
  int64_t missing =
      static_cast<int64_t>(cost) - (coins ? profile.amountOfCoins() : profile.amountOfKeys());
  int m = static_cast<int>(std::clamp<int64_t>(missing, INT32_MIN, INT32_MAX));
  LanguageKey text;
  // Cost 300 with balance 299 leaves 1 and takes the singular text, balance 250 leaves 50 and the
  // plural; zero or less also takes the singular.
  if (coins)
    text = m < 2 ? LanguageKey::PURCHASE_COINS_ONE_NO_INTERNET_NO_BILLING
                 : LanguageKey::PURCHASE_COINS_MULTIPLE_NO_INTERNET_NO_BILLING;
  else
    text = m < 2 ? LanguageKey::PURCHASE_KEYS_ONE_NO_INTERNET_NO_BILLING
                 : LanguageKey::PURCHASE_KEYS_MULTIPLE_NO_INTERNET_NO_BILLING;
  InAppManagerPopupData data;
  data.popupTitle =
      Strings::Get(coins ? LanguageKey::NOT_ENOUGH_COINS : LanguageKey::NOT_ENOUGH_KEYS);
  data.popupDescription = TextColor::SetTwoColorText_Mixed(text, m, "3A2F0B", "FF8000", false);
  data.isCoins = coins;
  data.lastIsPopup = isPopup;
  // Stored before the push, so the data is in place when the popup opens.
  popupData = data;
  if (UIScreenController* ui = UIScreenController::Instance())
    ui->PushPopup("NotEnoughCurencyPopup");
}
