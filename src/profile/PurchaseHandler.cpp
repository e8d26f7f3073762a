/*
 * Takes a purchase from a table row to an answer: find the row, choose the currency, compare the
 * balance with the price, then charge, report and grant. The profile, missions and hooks are
 * fetched anew in each call, so the only state kept here is the list of upgrade listeners. Answers
 * go to the caller's handler, except for characters, which answer through the profile hooks. Paid
 * and free tiers share TierAvailable and BuyTier. Upgrades save the profile themselves, while
 * characters, helmets and chests make no save call here.
 */
#include "src/profile/PurchaseHandler.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/app/NotificationsObserver.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/Upgrades.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/ProfileHooks.h"
#include "src/profile/TasksManager.h"

namespace {

// The price goes out as a positive number, while the profile is charged its negative.
void SpendEvent(const char* event, int price) {
  OrbisSdk::Statistics("", "", event, 0, price);
}

// A taskToIgnore of -1 leaves no slot out; the skip items pass their own slot, 0 for the first.
void Report(TaskTarget spend, int price, int taskToIgnore = -1) {
  TasksManager::Instance().PlayerDidThis(spend, price, taskToIgnore);
}

// The not-enough-currency popup for the coins (or keys) the price needs.
enum class Data { Coin, Key };
// Passes the full price, not the missing part: with 300 coins and a price of 500 the popup gets
// 500. It answers nobody, so a purchase that falls short must send its failure as well.
void Shortfall(int price, bool isPopup, Data kind) {
  if (const auto& popup = ProfileHooks::Instance().notEnoughCurrency)
    popup(price, isPopup, kind == Data::Coin);
}

void CharacterPurchaseFailure() {
  if (const auto& failed = ProfileHooks::Instance().characterPurchaseFailed) failed();
}

// A null handler is accepted: the purchase runs the same way and goes unanswered.
void Fail(IPurchaseHandler* h) {
  if (h) h->PurchaseFailure();
}
void Succeed(IPurchaseHandler* h) {
  if (h) h->PurchaseSuccessful();
}

// A helmet paid in coins or keys, once the balance was found to cover it.
void ChargeAndUnlockHelmet(PlayerInfo& profile, const Helmets::Helm& helm, bool coins,
                           Helmets::HelmType type) {
  // There is no balance check here, so both callers compare first. The price is widened to 64 bits
  // before it is negated, so the minus sign cannot overflow.
  if (coins) {
    Report(TaskTarget::SpendCoin, helm.price);
    profile.AddCoins(-static_cast<int64_t>(helm.price));
    SpendEvent("spend_coins_buy_hoverboards", helm.price);
  } else {
    Report(TaskTarget::SpendKeys, helm.price);
    profile.AddKeys(-static_cast<int64_t>(helm.price));
    SpendEvent("spend_gems_buy_hoverboards", helm.price);
  }
  profile.UnlockHelmet(type);
}

// The shop's coin-priced helmet and character kinds: an unnamed fifth kind sells as coins.
constexpr int kUnlockSoldAsCoins = 4;

}  // namespace

PurchaseHandler& PurchaseHandler::Instance() {
  return engine::World::Current().Service<PurchaseHandler>();
}

// Listeners hear of tiers only, from BuyTier and PurchaseUpgradeFreeTiers; the single items of
// PurchaseUpgrade do not raise the event. Keep the returned id, since removal needs it.
engine::Event<PropType>::Id PurchaseHandler::AddOnUpgradePurchase(
    std::function<void(PropType)> listener) {
  return _onUpgradePurchase.Add(std::move(listener));
}

void PurchaseHandler::RemoveOnUpgradePurchase(engine::Event<PropType>::Id id) {
  _onUpgradePurchase.Remove(id);
}

// ---- characters ----

void PurchaseHandler::PurchaseCharacter(Characters::CharacterType characterType, int themeIndex,
                                        bool isPopup, std::function<void()> buySuccessCallBack) {
  // The model is required even when an outfit sets the price, because its mission target is read
  // further down.
  const Characters::Model* model = Characters::characterData().Find(characterType);
  if (!model) {
    engine::Log::Error("PurchaseHandler: no character record for " +
                       engine::EnumName(characterType));
    CharacterPurchaseFailure();
    return;
  }
  // A theme found here means an outfit is being bought, at its own price and unlock kind. Null
  // means the character itself is.
  const CharacterTheme* theme = CharacterThemes::GetThemeForCharacter(characterType, themeIndex);
  int price = theme ? theme->price : model->Price;
  // Handled as an int so that 4, which has no enumerator, can be compared and folded into coins.
  int kind = static_cast<int>(theme ? theme->unlockType : model->unlockType);
  if (kind == kUnlockSoldAsCoins) kind = static_cast<int>(Characters::UnlockType::coins);
  bool coins = kind == static_cast<int>(Characters::UnlockType::coins);
  bool keys = kind == static_cast<int>(Characters::UnlockType::keys);
  if (!coins && !keys) {
    engine::Log::Warning("Cannot buy character with unlocktype: " +
                         engine::EnumName(model->unlockType));
    CharacterPurchaseFailure();
    return;
  }
  PlayerInfo& profile = PlayerInfo::Instance();
  // A balance equal to the price is enough: 500 coins buy a character priced at 500.
  if ((coins ? profile.amountOfCoins() : profile.amountOfKeys()) < price) {
    Shortfall(price, isPopup, coins ? Data::Coin : Data::Key);
    CharacterPurchaseFailure();
    return;
  }
  // Runs once the purchase can no longer be refused but before the charge, so the callback still
  // sees the old balance. A refused purchase never reaches it.
  if (buySuccessCallBack) buySuccessCallBack();
  if (coins) {
    Report(TaskTarget::SpendCoin, price);
    profile.AddCoins(-static_cast<int64_t>(price));
    SpendEvent("Spend_coins_roles_unlock", price);
    // Counts one purchase for the character's own mission, separately from the coins reported
    // above.
    if (model->taskTargetKey != TaskTarget::none)
      TasksManager::Instance().PlayerDidThis(model->taskTargetKey, 1, -1);
  } else {
    Report(TaskTarget::SpendKeys, price);
    profile.AddKeys(-static_cast<int64_t>(price));
    SpendEvent("Spend_diamonds_roles_unlock", price);
  }
  // Only a character counts towards HaveCharacters; an outfit does not. CollectSymbol is given the
  // price as its second argument.
  if (theme) {
    profile.UnlockTheme(characterType, themeIndex);
  } else {
    profile.CollectSymbol(characterType, price);
    TasksManager::Instance().PlayerDidThis(TaskTarget::HaveCharacters, 1, -1);
  }
  // Sent after the grant, so observers that read the profile find the new character or outfit in
  // it.
  NotificationsObserver::Instance().NotifyNotificationDataChange(
      NotificationType::CharacterCanUnlock);
  // Comes last, when charge and grant are both done. The theme index is passed on as received,
  // even if no theme was found for it.
  if (const auto& succeeded = ProfileHooks::Instance().characterPurchaseSucceeded)
    succeeded(characterType, themeIndex);
}

// ---- helmets ----

void PurchaseHandler::PurchaseHelmetTheme(Helmets::HelmType helmetType, IPurchaseHandler* handler) {
  const Helmets::Helm* helm = Helmets::helmData().Find(helmetType);
  if (!helm) {
    engine::Log::Error("PurchaseHandler: no helmet record for " + engine::EnumName(helmetType));
    return Fail(handler);
  }
  bool coins = helm->unlockType == Helmets::UnlockType::coins;
  bool keys = helm->unlockType == Helmets::UnlockType::keys;
  // Unlike PurchaseHelmet, which unlocks such a helmet free, this refuses it and leaves the
  // profile untouched.
  if (!coins && !keys) {
    engine::Log::Warning("Cannot buy helmet with unlocktype: " +
                         engine::EnumName(helm->unlockType));
    return Fail(handler);
  }
  PlayerInfo& profile = PlayerInfo::Instance();
  if ((coins ? profile.amountOfCoins() : profile.amountOfKeys()) < helm->price) {
    // isPopup is false here and true in PurchaseHelmet; otherwise the two shortfalls are alike.
    Shortfall(helm->price, false, coins ? Data::Coin : Data::Key);
    return Fail(handler);
  }
  ChargeAndUnlockHelmet(profile, *helm, coins, helmetType);
  Succeed(handler);
}

void PurchaseHandler::PurchaseHelmet(Helmets::HelmType helmetType, IPurchaseHandler* handler) {
  const Helmets::Helm* helm = Helmets::helmData().Find(helmetType);
  if (!helm) {
    engine::Log::Error("PurchaseHandler: no helmet record for " + engine::EnumName(helmetType));
    return Fail(handler);
  }
  bool coins = helm->unlockType == Helmets::UnlockType::coins;
  bool keys = helm->unlockType == Helmets::UnlockType::keys;
  PlayerInfo& profile = PlayerInfo::Instance();
  // Must come before the balance check, which treats whatever is not coins as keys. A helmet of
  // another kind is unlocked with no charge, report or spend event.
  if (!coins && !keys) {
    profile.UnlockHelmet(helmetType);
    return Succeed(handler);
  }
  if ((coins ? profile.amountOfCoins() : profile.amountOfKeys()) < helm->price) {
    Shortfall(helm->price, true, coins ? Data::Coin : Data::Key);
    return Fail(handler);
  }
  ChargeAndUnlockHelmet(profile, *helm, coins, helmetType);
  Succeed(handler);
}

void PurchaseHandler::PurchaseHelmet(int number, IPurchaseHandler* handler) {
  const Upgrade* row = Upgrades::upgrades().Find(PropType::helmet);
  // The first raw price is the unit price, so an empty list cannot be sold from. A number below 1
  // is refused, since zero helmets would otherwise succeed at price 0.
  if (!row || !row->pricesRaw || row->pricesRaw->empty() || number < 1) {
    engine::Log::Error("PurchaseHandler: the helmet row has no unit price");
    return Fail(handler);
  }
  // Multiplied in 64 bits, then held within int: 3 helmets at 300 cost 900, while 50,000 at 50,000
  // would be 2,500,000,000 and stop at 2,147,483,647. A product wrapped to a negative number would
  // pass the balance check and add coins.
  int price = static_cast<int>(
      std::clamp<int64_t>(static_cast<int64_t>((*row->pricesRaw)[0]) * number, 0, INT_MAX));
  PlayerInfo& profile = PlayerInfo::Instance();
  if (profile.amountOfCoins() < price) {
    Fail(handler);
    Shortfall(price, true, Data::Coin);
    return;
  }
  Report(TaskTarget::SpendCoin, price);
  // Only the coins change here, and they are already gone when the handler hears of success and
  // can add the helmets.
  profile.AddCoins(-static_cast<int64_t>(price));
  Succeed(handler);
}

// ---- upgrades ----

bool PurchaseHandler::TierAvailable(PropType type, int& price) const {
  const Upgrade* row = Upgrades::upgrades().Find(type);
  if (!row) {
    engine::Log::Error("PurchaseHandler: no upgrade row for " + engine::EnumName(type));
    return false;
  }
  // Asks for the tier after the current one: at tier 2 it reads getPrice(3). The value -1 means
  // there is no such tier, and price then holds -1 too; with no row, price stays as the caller set
  // it.
  price = row->getPrice(PlayerInfo::Instance().GetCurrentTier(type) + 1);
  return price != -1;
}

// Expects a price already vetted by TierAvailable, or 0 for a free tier. At 0 the same steps run,
// so the tier still counts for the missions and a spending of 0 is reported.
void PurchaseHandler::BuyTier(PropType type, int price, bool isPopup, IPurchaseHandler* sender) {
  PlayerInfo& profile = PlayerInfo::Instance();
  if (profile.amountOfCoins() < price) {
    Shortfall(price, isPopup, Data::Coin);
    return Fail(sender);
  }
  profile.IncreasePowerupTier(type);
  Report(TaskTarget::SpendCoin, price);
  SpendEvent("Spend_coins_props_upgrade", price);
  TasksManager::Instance().PlayerDidThis(TaskTarget::HaveUpgrades, 1, -1);
  profile.AddCoins(-static_cast<int64_t>(price));
  // The charge and the tier reach the files together, before anything else happens.
  profile.SaveIfDirty();
  // The sender is answered first and the listeners follow. Both run after the save, so they find
  // the new tier and balance in the profile.
  Succeed(sender);
  _onUpgradePurchase(type);
}

void PurchaseHandler::PurchaseUpgradeTiers(PropType type, bool isPopup, IPurchaseHandler* sender) {
  int price = 0;
  if (!TierAvailable(type, price)) return;
  BuyTier(type, price, isPopup, sender);
}

void PurchaseHandler::PurchaseUpgradeTiersFree(PropType type, bool isPopup,
                                               IPurchaseHandler* sender) {
  int price = 0;
  // A free tier stops at the last tier like a paid one.
  if (!TierAvailable(type, price)) return;
  // The price looked up above only proves that a next tier exists; 0 is charged in its place.
  BuyTier(type, 0, isPopup, sender);
}

// Differs from PurchaseUpgradeTiersFree in having no sender to answer and in reporting no spending
// at all. The HaveUpgrades mission, the save and the listeners work as for a paid tier.
void PurchaseHandler::PurchaseUpgradeFreeTiers(PropType type) {
  int price = 0;
  if (!TierAvailable(type, price)) return;
  PlayerInfo::Instance().IncreasePowerupTier(type);
  TasksManager::Instance().PlayerDidThis(TaskTarget::HaveUpgrades, 1, -1);
  PlayerInfo::Instance().SaveIfDirty();
  _onUpgradePurchase(type);
}

void PurchaseHandler::PurchaseUpgrade(PropType type, bool isPopup, IPurchaseHandler* sender) {
  const Upgrade* row = Upgrades::upgrades().Find(type);
  // Entry 0 serves as the unit price. A missing row is turned into -1, so both cases share one
  // failure, which is answered here, unlike a missing tier.
  int price = row ? row->getPrice(0) : -1;
  if (price < 0) {
    engine::Log::Error("PurchaseHandler: " + engine::EnumName(type) + " has no unit price");
    return Fail(sender);
  }
  PlayerInfo& profile = PlayerInfo::Instance();
  if (profile.amountOfCoins() < price) {
    Shortfall(price, isPopup, Data::Coin);
    return Fail(sender);
  }
  TasksManager& tasks = TasksManager::Instance();
  // Stays -1 for anything but a skip item; a value of 0 or more triggers SkipTask after the
  // charge.
  int skipSlot = -1;
  // The cases grant and report only. The charge is made once, after the switch, so a new case must
  // not deduct coins itself.
  switch (type) {
    case PropType::helmet:
      profile.IncreaseUpgradeAmount(type, 1);
      Report(TaskTarget::SpendCoin, price);
      break;
    case PropType::headstart2000:
      profile.IncreaseUpgradeAmount(type, 1);
      Report(TaskTarget::SpendCoin, price);
      tasks.PlayerDidThis(TaskTarget::HaveHeadStartLarge, 1, -1);
      SpendEvent("Spend_coins_spint_buy", price);
      break;
    case PropType::scorebooster:
      profile.IncreaseUpgradeAmount(type, 1);
      Report(TaskTarget::SpendCoin, price);
      SpendEvent("Spend_coins_score bunus_buy", price);
      break;
    case PropType::chest:
      // The chest is queued through the hook for the screens to open, not added to the profile
      // here.
      if (const auto& queueChest = ProfileHooks::Instance().queueChest) queueChest();
      Report(TaskTarget::SpendCoin, price);
      tasks.PlayerDidThis(TaskTarget::BuyMysterybox, 1, -1);
      break;
    case PropType::skiptask1:
    case PropType::skiptask2:
    case PropType::skiptask3:
      // Relies on the three skip enumerators being consecutive and in slot order: skiptask2 gives
      // 1.
      skipSlot = static_cast<int>(type) - static_cast<int>(PropType::skiptask1);
      // The slot being skipped does not count the spending.
      Report(TaskTarget::SpendCoin, price, skipSlot);
      break;
    default:
      break;
  }
  profile.AddCoins(-static_cast<int64_t>(price));
  // A skip item is worth its price only when the slot is then done and paid.
  if (skipSlot >= 0) tasks.SkipTask(skipSlot);
  // One save covers the item, the charge and whatever the skipped slot changed, before the sender
  // is answered.
  profile.SaveIfDirty();
  Succeed(sender);
}

// ---- chests ----

void PurchaseHandler::PurchaseChest(ChestType chestType, IPurchaseHandler* sender) {
  const Chest* chest = ChestsData::GetChest(chestType);
  if (!chest) return Fail(sender);
  PlayerInfo& profile = PlayerInfo::Instance();
  // Each currency checks its own balance, and a shortfall returns before anything is deducted or
  // reported.
  switch (chest->unlockType) {
    case Chest::UnlockType::key:
      if (profile.amountOfKeys() < chest->price) {
        Shortfall(chest->price, true, Data::Key);
        return Fail(sender);
      }
      profile.AddKeys(-static_cast<int64_t>(chest->price));
      Report(TaskTarget::SpendKeys, chest->price);
      SpendEvent("spend_gems_shop_buy_chest", chest->price);
      return Succeed(sender);
    case Chest::UnlockType::coin:
      if (profile.amountOfCoins() < chest->price) {
        Shortfall(chest->price, true, Data::Coin);
        return Fail(sender);
      }
      profile.AddCoins(-static_cast<int64_t>(chest->price));
      Report(TaskTarget::SpendCoin, chest->price);
      SpendEvent("spend_coins_shop_buy_chest", chest->price);
      return Succeed(sender);
    default:
      return Succeed(sender);
  }
}

// Opens the popup only: nothing is charged or answered, so the caller decides when coins are
// short.
void PurchaseHandler::PurchaseCoinsIfNeeded(int amountToSaveMe) {
  Shortfall(amountToSaveMe, true, Data::Coin);
}

void PurchaseHandler::PurchaseKeysIfNeeded(int amountToSaveMe) {
  Shortfall(amountToSaveMe, true, Data::Key);
}
