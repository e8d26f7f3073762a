/*
 * Credits rewards and hands them to the reward popup. Each entry point turns its reward into a
 * record, sets the middle, left and right slots, emptying those it does not use, and only then
 * pushes the popup. Crediting mostly happens at once through PayReward; daily coins and keys are
 * only marked as owed in their record, and wheel prizes are only displayed. Daily chests and
 * characters bypass the slots and go to the chest popup or the celebration instead.
 */
#include "src/rewards/FreeRewardManager.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/RewardManager.h"
#include "src/profile/ShopManager.h"
#include "src/rewards/OpenBoxPopup.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "src/ui/UIScreenController.h"

ENGINE_DEFINE_COMPONENT(FreeRewardManager)

namespace {
struct FreeRewardManagerState {
  engine::Ref<FreeRewardManager> instance;
};

// payReward tells the claiming side whether the amount is still owed, so it must be false for
// anything credited already. The template is copied into the record, so the caller's pointer need
// not outlive this call; a null one leaves peTemple empty.
FreeRewardManager::Record MakeRecord(const std::string& method, const std::string& event3,
                                     RewardType type, int num, bool payReward,
                                     FreeRewardManager::Callback callback,
                                     const PrizeEntryTemplate* pet) {
  auto r = std::make_shared<FreeRewardPopupData>();
  r->method = method;
  r->event3 = event3;
  r->rewardType = type;
  r->num = num;
  r->payReward = payReward;
  r->getCallback = std::move(callback);
  if (pet) r->peTemple = *pet;
  return r;
}
}  // namespace

// The reference is kept per world and the object is marked to survive scene loads, so the records
// outlast a scene change. A new object is made whenever the stored reference is empty.
FreeRewardManager& FreeRewardManager::Instance() {
  auto& s = engine::World::Current().Service<FreeRewardManagerState>();
  if (!s.instance) {
    engine::GameObject* go = engine::GameObject::Create("FreeRewardManager");
    engine::DontDestroyOnLoad(go);
    s.instance = go->AddComponent<FreeRewardManager>();
  }
  return *s.instance;
}

const PrizeEntryTemplate* FreeRewardManager::ExpTemplate(RewardType type) {
  switch (type) {
    case RewardType::seb:
      return ChestsData::GetPrizeEntryTemplate(PrizeEntryType::SEB);
    case RewardType::meb:
      return ChestsData::GetPrizeEntryTemplate(PrizeEntryType::MEB);
    case RewardType::leb:
      return ChestsData::GetPrizeEntryTemplate(PrizeEntryType::LEB);
    default:
      return nullptr;
  }
}

void FreeRewardManager::Show() {
  if (UIScreenController* c = UIScreenController::Instance()) c->PushPopup(kPopupName);
}

// Changes the player's totals directly and keeps no memory of earlier calls, so calling it twice
// for one reward credits it twice. Kinds without a case, such as notset, credit nothing.
void FreeRewardManager::PayReward(RewardType rewardType, int amount,
                                  const PrizeEntryTemplate* pet) {
  PlayerInfo& p = PlayerInfo::Instance();
  switch (rewardType) {
    case RewardType::coins:
      p.AddCoins(amount);
      break;
    case RewardType::keys:
      p.AddKeys(amount);
      break;
    case RewardType::headstart2000:
      p.IncreaseUpgradeAmount(PropType::headstart2000, amount);
      break;
    case RewardType::scorebooster:
      p.IncreaseUpgradeAmount(PropType::scorebooster, amount);
      break;
    case RewardType::symbol:
      if (pet) p.CollectSymbol(pet->characterType, 1);
      break;
    case RewardType::helmet:
      p.IncreaseUpgradeAmount(PropType::helmet, amount);
      break;
    case RewardType::seb:
    case RewardType::meb:
    case RewardType::leb:
      // Experience is the number of bottles times the points of one, so 3 bottles of 100 points
      // add 300. The cast widens the product to 64 bits, because a 32-bit one would overflow above
      // about 2.1 billion.
      if (const PrizeEntryTemplate* t = ExpTemplate(rewardType))
        p.AddExp(static_cast<int64_t>(amount) * t->ExpPoint);
      else
        engine::Log::Error("No prize template for the experience reward " +
                           engine::EnumName(rewardType));
      break;
    default:
      break;
  }
}

FreeRewardManager::Record FreeRewardManager::InitRewardPopupData(
    RewardType type, const std::string& method, const std::string& event3, int amount, bool pay,
    Callback callback, const PrizeEntryTemplate* pet) {
  // The record carries payReward false whatever pay was, which keeps a claim from crediting the
  // same reward again. With pay false the amount is therefore neither credited here nor owed
  // later.
  if (pay) PayReward(type, amount, pet);
  return MakeRecord(method, event3, type, amount, false, std::move(callback), pet);
}

void FreeRewardManager::SetRewardType(RewardType type, const std::string& method,
                                      const std::string& event3, int amount, bool pay,
                                      Callback callback) {
  _popupData = InitRewardPopupData(type, method, event3, amount, pay, std::move(callback), nullptr);
  _popupData_left = nullptr;
  _popupData_right = nullptr;
  Show();
}

void FreeRewardManager::SetRewardType(RewardType left, RewardType right,
                                      const std::string& method_left,
                                      const std::string& method_right,
                                      const std::string& event3_left,
                                      const std::string& event3_right, int amount_left,
                                      int amount_right, Callback callback,
                                      const PrizeEntryTemplate* pet) {
  // Emptied so that the record of an earlier single reward does not stay beside the new pair.
  _popupData = nullptr;
  // The callback is copied into the left record, not moved, because the right one still needs it.
  // Both sides get the same template, though PayReward uses it only for a symbol.
  _popupData_left =
      InitRewardPopupData(left, method_left, event3_left, amount_left, true, callback, pet);
  _popupData_right =
      InitRewardPopupData(right, method_right, event3_right, amount_right, true, callback, pet);
  Show();
}

void FreeRewardManager::SetRewardType(RewardType left, RewardType mid, RewardType right,
                                      const std::string& method_left, const std::string& method,
                                      const std::string& method_right,
                                      const std::string& event3_left, const std::string& event3,
                                      const std::string& event3_right, int amount_left, int amount,
                                      int amount_right, Callback callback) {
  // All three slots are overwritten, so none has to be cleared first. No template is passed on, so
  // a symbol given to this overload would credit nothing.
  _popupData_left =
      InitRewardPopupData(left, method_left, event3_left, amount_left, true, callback, nullptr);
  _popupData = InitRewardPopupData(mid, method, event3, amount, true, callback, nullptr);
  _popupData_right =
      InitRewardPopupData(right, method_right, event3_right, amount_right, true, callback, nullptr);
  Show();
}

void FreeRewardManager::SetFreeViewReward(RewardType type, const std::string& method,
                                          const std::string& event3, Callback callback) {
  const UIPosScalesAndAtlas* tuning = UIPosScalesAndAtlas::Instance();
  // Every type other than coins takes the gem amount. Without the tuning object the fallbacks are
  // 400 for coins and 2 for the rest.
  int amount = type == RewardType::coins ? (tuning ? tuning->freeViewCoinReward : 400)
                                         : (tuning ? tuning->freeViewGemReward : 2);
  _popupData =
      InitRewardPopupData(type, method, event3, amount, true, std::move(callback), nullptr);
  _popupData_left = nullptr;
  _popupData_right = nullptr;
  Show();
}

// Coins and keys store the callback in a record with payReward true, so nothing is credited until
// the claim. The other awards are paid inside this call and leave the three slots as they were.
void FreeRewardManager::SetDailyLandingAward(const DailyLandingAward& award,
                                             const std::string& method, Callback callback) {
  using Kind = DailyLandingAward::DailyLandingRewardType;
  RewardType type = RewardType::notset;
  std::string event3;
  int num = 0;
  if (award.type == Kind::Coins) {
    type = RewardType::coins;
    event3 = "Get_coins_daily";
    num = award.Amount;
  } else if (award.type == Kind::Keys) {
    type = RewardType::keys;
    event3 = "Get_diamonds_daily";
    num = award.Amount;
  } else {
    // A chest opens, a character is granted and celebrated; both are credited and saved now.
    PayDailyChestOrCharacter(award);
    // There is no record on this path to carry the callback, so it runs here, right after the
    // payment, and also when the character was not found in the table.
    if (callback) callback();
    return;
  }
  _popupData = MakeRecord(method, event3, type, num, true, std::move(callback), nullptr);
  _popupData_left = nullptr;
  _popupData_right = nullptr;
  Show();
}

void FreeRewardManager::PayDailyChestOrCharacter(const DailyLandingAward& award) {
  UIScreenController* c = UIScreenController::Instance();
  PlayerInfo& p = PlayerInfo::Instance();
  if (award.type == DailyLandingAward::DailyLandingRewardType::Chest) {
    // The chest type is stored before the popup is pushed. The prizes are credited even without a
    // screen controller; only the opening is then left out.
    ShopManager::Instance().chestType = award.chestType;
    OpenBoxPopup::PayChest(award.chestType);  // credits and saves the prizes the opening shows
    if (c) c->PushPopup(OpenBoxPopup::kPopupName);
    return;
  }
  Characters::CharacterType who = award.characterType;
  const Characters::Model* model = Characters::characterData().Find(who);
  // Without a table entry there is no price to fill up to, so nothing is granted, but changes
  // already pending are still saved.
  if (!model) {
    engine::Log::Error("FreeRewardManager: the daily character " + engine::EnumName(who) +
                       " is not in the character table");
    p.SaveIfDirty();
    return;
  }
  // Adds just the symbols missing up to the price: with a price of 50 and 20 collected, 30 are
  // added; with 50 or more, none. Theme 0 is skipped, so UnlockTheme is called only for another
  // theme.
  int missing = model->Price - p.GetCollectedSymbols(who, 0);
  if (missing > 0) p.CollectSymbol(who, missing);
  if (award.characterThemeIndex != 0) p.UnlockTheme(who, award.characterThemeIndex);
  CelebrationReward r;
  r.CelebrationRewardOrigin = CelebrationRewardOrigin::CharacterUnlock;
  r.rewardType = CelebrationRewardType::character;
  r.characterType = who;
  r.characterThemeIndex = award.characterThemeIndex;
  RewardManager::AddRewardToUnlock(r, true);  // saves the grant with it
  if (c) c->QueueChest();
}

// Translates the wheel's prize type into a reward type. Coins, keys and experience also get an
// event name that depends on inFront; the other types leave it empty.
void FreeRewardManager::SetWheelReward(const WheelReward& reward, const std::string& method,
                                       bool inFront, Callback callback,
                                       const PrizeEntryTemplate* peTemple) {
  RewardType type = RewardType::notset;
  std::string event3;
  int num = reward.count;
  const PrizeEntryTemplate* pet = nullptr;
  switch (reward.type) {
    case WheelRewardType::Coin:
      type = RewardType::coins;
      event3 = inFront ? "get_coins_menu_lottery" : "get_coins_game_over_lottery";
      break;
    case WheelRewardType::Key:
      type = RewardType::keys;
      event3 = inFront ? "get_gems_menu_lottery" : "get_gems_game_over_lottery";
      break;
    case WheelRewardType::Scorebooster:
      type = RewardType::scorebooster;
      break;
    case WheelRewardType::Headstart:
      type = RewardType::headstart2000;
      break;
    case WheelRewardType::Symbol:
      type = RewardType::symbol;
      // Only a symbol takes the template into its record; for the other prizes peTemple is
      // ignored.
      pet = peTemple;
      break;
    case WheelRewardType::SEB:
    case WheelRewardType::MEB:
    case WheelRewardType::LEB:
      type = reward.type == WheelRewardType::SEB   ? RewardType::seb
             : reward.type == WheelRewardType::MEB ? RewardType::meb
                                                   : RewardType::leb;
      event3 = inFront ? "get_exp_menu_lottery" : "get_exp_game_over_lottery";
      break;
    default:
      // A prize type without a case still opens the popup, with type notset and a count of 0.
      num = 0;
      break;
  }
  _popupData = MakeRecord(method, event3, type, num, false, std::move(callback), pet);
  _popupData_left = nullptr;
  _popupData_right = nullptr;
  Show();
}
