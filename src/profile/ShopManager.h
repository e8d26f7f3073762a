#pragma once
// The shop's small shared state: the free chest's wait ("FreeChestCoolingDown", three hours),
// the last request of the generic buy popup, and the two choices the shop screens pass on (the
// tab to open and the chest kind to preview or open).

#include <functional>
#include <optional>
#include <string>

#include "src/profile/ChestsData.h"
#include "src/profile/TimeCoolDown.h"

struct ShopPopupData {
  std::string title;
  std::string icon;
  int num = 0;
  std::string price;   // as shown
  int unlockType = 0;  // the popup shows its currency icon for 2
  std::function<void()> buyCallback;
};

class ShopManager {
 public:
  // Created on first use, kept for the life of the app.
  static ShopManager& Instance();

  bool IsCoolingDownOver() const { return _freeCoolDown.IsCoolingDownOver(); }
  std::string GetCoolingDownTime() const { return _freeCoolDown.GetCoolingDownTime3(); }
  void SetNewTime() { _freeCoolDown.SetFreeTime(); }
  void ForceCoolingDownOver() { _freeCoolDown.ForceCoolingDownOver(); }

  // Stores the request and, with a screen controller, pushes "BuyPopup".
  void SetShopType(const std::string& title, const std::string& icon, int amount, int unlockType,
                   const std::string& price, std::function<void()> callback);
  // The last request; absent before the first.
  const std::optional<ShopPopupData>& GetShopPopupData() const { return _popupData; }

  int barIndex = 0;
  ChestType chestType = ChestType::Normal;

  ShopManager() : _freeCoolDown("FreeChestCoolingDown", 10800) {}

 private:
  TimeCoolDown _freeCoolDown;
  std::optional<ShopPopupData> _popupData;
};
