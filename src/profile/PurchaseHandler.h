#pragma once
// The shop for the two in-game currencies, coins and keys. Every purchase checks the balance,
// opens the not-enough-currency popup on a shortfall (and answers failure), otherwise charges
// the profile, reports the spending to the missions, grants the item and answers success.
// Prices come from the character, outfit, helmet, upgrade and chest tables.

#include <functional>

#include "engine/core/Event.h"
#include "src/profile/Helmets.h"
#include "src/common/PropType.h"
#include "src/profile/Characters.h"
#include "src/profile/ChestsData.h"

// The answers a caller receives.
class IPurchaseHandler {
 public:
  virtual ~IPurchaseHandler() = default;
  virtual void PurchaseFailure() = 0;
  virtual void PurchaseSuccessful() = 0;
};

class PurchaseHandler {
 public:
  // Created on first use.
  static PurchaseHandler& Instance();

  // Answers through CharacterScreenManager (CharacterPurchaseSuccessful / Failure).
  void PurchaseCharacter(Characters::CharacterType characterType, int themeIndex, bool isPopup,
                         std::function<void()> buySuccessCallBack);
  // Helmet skins: only helmets priced in coins or keys can be bought.
  void PurchaseHelmetTheme(Helmets::HelmType helmetType, IPurchaseHandler* handler);
  // Helmets: priced in coins or keys, or unlocked free for any other kind.
  void PurchaseHelmet(Helmets::HelmType helmetType, IPurchaseHandler* handler);
  // That many consumable helmets at the helmet row's unit price; the caller adds them.
  void PurchaseHelmet(int number, IPurchaseHandler* handler);
  // The next tier of a power-up; nothing at all (no answer) at the last tier.
  void PurchaseUpgradeTiers(PropType type, bool isPopup, IPurchaseHandler* sender);
  // The same at price 0.
  void PurchaseUpgradeTiersFree(PropType type, bool isPopup, IPurchaseHandler* sender);
  // A tier granted without payment (a video); nothing at the last tier.
  void PurchaseUpgradeFreeTiers(PropType type);
  // One item at the row's unit price; the skip-mission items complete and pay their slot.
  void PurchaseUpgrade(PropType type, bool isPopup, IPurchaseHandler* sender);
  // The chest's price in coins or keys; video and free chests succeed without a charge. The
  // charge is not saved here: the caller credits the chest and saves both at once
  // (OpenBoxPopup::PayChest), so a kill in between loses neither alone.
  void PurchaseChest(ChestType chestType, IPurchaseHandler* sender);
  // The not-enough popup for that amount, whatever the balance.
  void PurchaseCoinsIfNeeded(int amountToSaveMe);
  void PurchaseKeysIfNeeded(int amountToSaveMe);

  engine::Event<PropType>::Id AddOnUpgradePurchase(std::function<void(PropType)> listener);
  void RemoveOnUpgradePurchase(engine::Event<PropType>::Id id);

 private:
  bool TierAvailable(PropType type, int& price) const;
  void BuyTier(PropType type, int price, bool isPopup, IPurchaseHandler* sender);

  engine::Event<PropType> _onUpgradePurchase;
};
