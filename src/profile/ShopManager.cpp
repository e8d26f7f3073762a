/*
 * Finds the shop service of the current World and stores a purchase request there before pushing
 * "BuyPopup", so the popup can read it.
 */
#include "src/profile/ShopManager.h"

#include "engine/core/World.h"
#include "src/profile/ProfileHooks.h"

ShopManager& ShopManager::Instance() {
  return engine::World::Current().Service<ShopManager>();
}

void ShopManager::SetShopType(const std::string& title, const std::string& icon, int amount,
                              int unlockType, const std::string& price,
                              std::function<void()> callback) {
  // The struct holds price before unlockType, the reverse of the parameters.
  _popupData = ShopPopupData{title, icon, amount, price, unlockType, std::move(callback)};
  if (const auto& push = ProfileHooks::Instance().pushPopup) push("BuyPopup");
}
