// The grant-and-show service with its packaged popup: what is credited when, what the slots
// show, what a claim reports, and where the experience bar starts.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "src/rewards/FreeRewardManager.h"
#include "src/rewards/GetFreeRewardPopup.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/ui/UIPosScalesAndAtlas.h"
#include "tests/rewards/RewardsWorld.h"

namespace {

using namespace rewards_test;
using C = Characters::CharacterType;

// What the profile holds of everything a reward can change.
struct Balance {
  // The order of these fields matters: Now, the subtraction and the expected values in the case
  // tables all fill them by position. They are all int, so a swapped pair would still build and
  // compare the wrong balances.
  int coins, keys, exp, headstarts, boosters, helmets, tokens;
  // Compares all seven fields, so one check proves both the expected change and that nothing else
  // moved.
  bool operator==(const Balance&) const = default;
  Balance operator-(const Balance& o) const {
    return {coins - o.coins,       keys - o.keys,       exp - o.exp,      headstarts - o.headstarts,
            boosters - o.boosters, helmets - o.helmets, tokens - o.tokens};
  }
};
// A snapshot by value, so two of them can be subtracted later. Tokens are counted for darcy alone,
// and the level is not part of it: a level-up shows here only as experience spent.
Balance Now() {
  const PlayerInfo& p = PlayerInfo::Instance();
  return {p.amountOfCoins(),
          p.amountOfKeys(),
          p.amountOfExp(),
          p.GetUpgradeAmount(PropType::headstart2000),
          p.GetUpgradeAmount(PropType::scorebooster),
          p.GetUpgradeAmount(PropType::helmet),
          p.GetCollectedSymbols(C::darcy, 0)};
}

// Runs the service against the real popup. The usual path is a grant, a look at the popup's slots,
// a claim, and a comparison of balances and sent statistics. Both the service and the statistics
// list outlive a single step, so tests measure differences and clear the list before the claim
// they judge.
class FreeRewardManagerTest : public RewardsWorld {
 protected:
  FreeRewardManager& Service() { return FreeRewardManager::Instance(); }
  // Taken from the screen cache by name, so the popup can still be read after it has closed. Null
  // when it is not there.
  GetFreeRewardPopup* Popup() {
    return dynamic_cast<GetFreeRewardPopup*>(
        controller->GetScreenFromCache(FreeRewardManager::kPopupName));
  }
  // An icon that is not set counts as hidden, just like one that is switched off.
  static bool Shown(const engine::Ref<engine::ui::UISprite>& s) { return s && s->enabled(); }
  // Gives "(none)" both for a label that is not set and for one that is disabled, so a test can
  // tell no label from an empty text.
  static std::string Amount(const RewardItemAndFly& item) {
    auto* l = item.amountOfItemLbl.Get();
    return l && l->enabled() ? l->text : "(none)";
  }
  // Presses Get as a player does and lets every flight land.
  void Claim() {
    Seconds(0.5);  // the popup's entry has played
    // A failed ASSERT leaves only this helper; the calling test runs on, and its own checks then
    // fail as well.
    ASSERT_TRUE(ui::UIEventSystem::Get().TapObject("Button"));
    Seconds(3);
  }
  // Lists what was sent as "name=value" in sending order. The list is shared and keeps growing, so
  // callers clear it just before the step they want to look at.
  std::vector<std::string> StatisticsSent() const {
    std::vector<std::string> out;
    for (const auto& s : OrbisSdk::SentStatistics())
      if (s.c != "level_up" && s.c != "player_level")  // a level-up sends its own
        out.push_back(s.c + "=" + std::to_string(s.e));
    return out;
  }
  // A character sold for 100 tokens.
  static PrizeEntryTemplate DarcyToken() {
    // The character type names who gets the token, and the icon is the sprite the slot has to
    // show.
    PrizeEntryTemplate t;
    t.kind = PrizeEntryType::Symboldarcy;
    t.isSymbol = true;
    t.characterType = C::darcy;
    t.icon = "darcy_token";
    return t;
  }
};

TEST_F(FreeRewardManagerTest, AtOnceEachKindCreditsItsBalance) {
  // Lives outside the loop because the case table keeps its address.
  PrizeEntryTemplate token = DarcyToken();
  struct Case {
    RewardType type;
    int amount;
    const PrizeEntryTemplate* pet;
    Balance delta;
  } cases[] = {
      {RewardType::coins, 300, nullptr, {300, 0, 0, 0, 0, 0, 0}},
      {RewardType::keys, 4, nullptr, {0, 4, 0, 0, 0, 0, 0}},
      {RewardType::headstart2000, 2, nullptr, {0, 0, 0, 2, 0, 0, 0}},
      {RewardType::scorebooster, 3, nullptr, {0, 0, 0, 0, 3, 0, 0}},
      {RewardType::helmet, 1, nullptr, {0, 0, 0, 0, 0, 1, 0}},
      {RewardType::seb, 2, nullptr, {0, 0, 20, 0, 0, 0, 0}},
      {RewardType::meb, 1, nullptr, {0, 0, 25, 0, 0, 0, 0}},
      {RewardType::leb, 3, nullptr, {0, 0, 180, 0, 0, 0, 0}},
      {RewardType::symbol, 5, &token, {0, 0, 0, 0, 0, 0, 1}},  // one token whatever the amount
      {RewardType::symbol, 5, nullptr, {0, 0, 0, 0, 0, 0, 0}},
      {RewardType::notset, 9, nullptr, {0, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    // Taken anew for each case, as the balances pile up from one to the next. The bottles give 10,
    // 25 and 60 experience each, so 3 large ones add 180. That arrives whole although level 1
    // needs only 8: PayReward adds experience without levelling up.
    Balance before = Now();
    Service().PayReward(c.type, c.amount, c.pet);
    EXPECT_EQ(Now() - before, c.delta)
        << engine::EnumName(c.type) << (c.pet ? " with template" : "");
  }
  // A huge grant saturates instead of wrapping to an empty balance.
  Service().PayReward(RewardType::coins, INT32_MAX, nullptr);
  // The 300 coins of the first case are still held, so the first of the two grants already passes
  // the limit, and this one adds to a full balance.
  Service().PayReward(RewardType::coins, INT32_MAX, nullptr);
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), INT32_MAX);
}

TEST_F(FreeRewardManagerTest, ASingleGrantIsPaidBeforeThePopupAndTheClaimOnlyReports) {
  Balance before = Now();
  int called = 0;
  // The amount is credited inside this call, while the callback waits for the claim.
  Service().SetRewardType(RewardType::coins, "doubleCoin", "get_coins_in_game_run", 300, true,
                          [&] { ++called; });
  EXPECT_EQ(Now().coins, before.coins + 300) << "in the profile before anything shows";
  ASSERT_EQ(FrontPopup(), "GetFreeRewardPopup");
  GetFreeRewardPopup* popup = Popup();
  ASSERT_TRUE(popup);
  // A single reward uses the middle slot and leaves both side slots off.
  EXPECT_TRUE(popup->mid->ActiveSelf());
  EXPECT_FALSE(popup->left->ActiveSelf());
  EXPECT_FALSE(popup->right->ActiveSelf());
  EXPECT_TRUE(Shown(popup->fly_mid.coinIcon));
  EXPECT_FALSE(Shown(popup->fly_mid.keyIcon));
  EXPECT_EQ(Amount(popup->fly_mid), "x300");
  EXPECT_EQ(popup->getLbl->text, "Get");
  EXPECT_EQ(popup->titleLbl->text, "Free Reward");
  EXPECT_EQ(popup->levelLabel->text, "LV. 1");
  // A cleared flag is what keeps the claim from paying a second time.
  EXPECT_FALSE(Service().GetRewardPopupData()->payReward);

  // Drops what the grant itself may have sent, so the list below holds the claim's events alone.
  OrbisSdk::SentStatistics().clear();
  Claim();
  EXPECT_EQ(Now().coins, before.coins + 300) << "the claim adds nothing more";
  // The event name is the third argument of the grant and its value is the amount; the second
  // argument, "doubleCoin", is not in the list.
  EXPECT_EQ(StatisticsSent(), (std::vector<std::string>{"get_coins_in_game_run=300"}));
  EXPECT_EQ(EarnedCoinsReported(), 300);
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(FrontPopup().empty());
  EXPECT_FALSE(popup->gameObject()->ActiveSelf());
  // The records stay after the popup closed.
  EXPECT_EQ(Service().GetRewardPopupData()->num, 300);
}

TEST_F(FreeRewardManagerTest, ADailyCoinOrKeyAwardIsPaidWhenClaimed) {
  using Kind = DailyLandingAward::DailyLandingRewardType;
  struct Case {
    Kind kind;
    int amount;
    int coins, keys;
    std::string shown;
    std::vector<std::string> sent;
  } cases[] = {
      {Kind::Coins, 100, 100, 0, "x100", {"Get_coins_daily=100"}},
      {Kind::Keys, 3, 0, 3, "x3", {"Get_diamonds_daily=3"}},
  };
  for (const auto& c : cases) {
    DailyLandingAward award;
    award.type = c.kind;
    award.Amount = c.amount;
    Balance before = Now();
    int called = 0;
    // Here the order is turned round: the call only shows the award, and the balance changes at
    // the claim. The snapshot is taken per case, since the coins of the first are still held in
    // the second.
    Service().SetDailyLandingAward(award, "daily", [&] { ++called; });
    EXPECT_EQ(Now(), before) << "not before the claim";
    ASSERT_EQ(FrontPopup(), "GetFreeRewardPopup");
    EXPECT_EQ(Amount(Popup()->fly_mid), c.shown);
    OrbisSdk::SentStatistics().clear();
    Claim();
    EXPECT_EQ(Now().coins, before.coins + c.coins) << c.amount;
    EXPECT_EQ(Now().keys, before.keys + c.keys) << c.amount;
    // The event name follows the kind of award, not the "daily" passed in.
    EXPECT_EQ(StatisticsSent(), c.sent);
    EXPECT_EQ(called, 1) << "an empty slot still lands";
  }
}

TEST_F(FreeRewardManagerTest, ATwoSlotGrantPaysBothAtOnceAndRunsItsCallbackAtEachLanding) {
  // Another popup is open under the reward popup.
  VideoLoadingPopup::adType = 0;
  controller->PushPopup("VideoLoadingPopup");
  Balance before = Now();
  int called = 0;
  // The first type goes to the left slot and the second to the right. The one callback is shared
  // by both, so it runs twice, once per landing. Each landing also closes the popup in front: the
  // first the reward popup, the second the one beneath it.
  Service().SetRewardType(
      RewardType::coins, RewardType::keys, "", "", "", "", 250, 5, [&] { ++called; }, nullptr);
  EXPECT_EQ(Now().coins, before.coins + 250);
  EXPECT_EQ(Now().keys, before.keys + 5);
  GetFreeRewardPopup* popup = Popup();
  ASSERT_TRUE(popup);
  EXPECT_FALSE(popup->mid->ActiveSelf());
  EXPECT_EQ(Amount(popup->fly_left), "x250");
  EXPECT_EQ(Amount(popup->fly_right), "x5");
  EXPECT_TRUE(Shown(popup->fly_right.keyIcon));
  // Laid out side by side about the middle.
  float lx = popup->left->transform()->LocalPosition().x;
  float rx = popup->right->transform()->LocalPosition().x;
  // Equal distances on both sides of 0, with the left slot on the negative side.
  EXPECT_FLOAT_EQ(lx, -rx);
  EXPECT_LT(lx, 0);
  Claim();
  EXPECT_EQ(called, 2);
  EXPECT_TRUE(FrontPopup().empty()) << "the second landing closed the popup then in front";
  EXPECT_EQ(Now().coins, before.coins + 250);
}

TEST_F(FreeRewardManagerTest, AThreeSlotGrantPaysLeftMiddleRight) {
  Balance before = Now();
  Service().SetRewardType(RewardType::keys, RewardType::coins, RewardType::scorebooster, "", "", "",
                          "", "", "", 1, 2, 3, nullptr);
  // Amounts follow the order of the types: 1 key, 2 coins, 3 boosters. The balance lists coins
  // first, hence 2 before 1.
  EXPECT_EQ(Now() - before, (Balance{2, 1, 0, 0, 3, 0, 0}));
  GetFreeRewardPopup* popup = Popup();
  ASSERT_TRUE(popup);
  float l = popup->left->transform()->LocalPosition().x;
  float m = popup->mid->transform()->LocalPosition().x;
  float r = popup->right->transform()->LocalPosition().x;
  EXPECT_LT(l, m);
  EXPECT_LT(m, r);
  EXPECT_TRUE(Shown(popup->fly_right.scoreboosterIcon));
}

TEST_F(FreeRewardManagerTest, ATokenSlotShowsTheCharactersProgress) {
  // Held before the grant. The grant adds one token and is credited before the popup shows, so the
  // slot reads 20 + 1 = 21 of 100, and the slider 0.21.
  PlayerInfo::Instance().CollectSymbol(C::darcy, 20);
  PrizeEntryTemplate token = DarcyToken();
  Service().SetRewardType(RewardType::symbol, RewardType::coins, "", "", "", "", 1, 0, nullptr,
                          &token);
  EXPECT_EQ(PlayerInfo::Instance().GetCollectedSymbols(C::darcy, 0), 21);
  GetFreeRewardPopup* popup = Popup();
  ASSERT_TRUE(popup);
  EXPECT_TRUE(Shown(popup->fly_left.symbolIcon));
  EXPECT_TRUE(Shown(popup->fly_left.BGIcon));
  EXPECT_EQ(popup->fly_left.symbolIcon->spriteName, "darcy_token");
  EXPECT_EQ(popup->fly_left.Symbalnum->text, "21/100");
  EXPECT_NEAR(popup->fly_left.SymbalSlider->value(), 0.21f, 1e-5);
  EXPECT_EQ(Amount(popup->fly_right), "(none)") << "an amount of 0 shows no label";
  // The icon depends on the type alone, so it shows even where the amount of 0 hides the label.
  EXPECT_TRUE(Shown(popup->fly_right.coinIcon));
}

TEST_F(FreeRewardManagerTest, TheBarStartsBeforeTheGrantsExperienceAndCountsUpThroughLevelUps) {
  // Level-up costs here: level 1 needs 8, level 2 needs 37, level 3 needs 66.
  struct Case {
    int level, exp;  // the profile when the popup opens (the grant already in it)
    int bottles;     // small bottles of 10 the wheel paid
    int startLevel, startExp;
    int endLevel, endExp;
  } cases[] = {
      {3, 5, 5, 1, 0, 3, 5},  // 50 carried the player over two level-ups
      {2, 30, 2, 2, 10, 2, 30},
      {2, 0, 12, 1, 0, 4, 9},  // more than the levels above 1 hold: stops at level 1, 0
  };
  // The start is found by taking the grant back from the profile. Level 3 with 5 is 8 + 37 + 5 =
  // 50 in all, so 5 bottles of 10 lead back to level 1, 0. Twelve bottles are 120, but level 2
  // with 0 holds only 8, so the start stops at level 1, 0; counting up then gives 120 - 8 - 37 -
  // 66 = 9 at level 4.
  for (const auto& c : cases) {
    PlayerInfo& p = PlayerInfo::Instance();
    // Written straight into the profile, as if the wheel had already paid, because SetWheelReward
    // only shows the prize.
    p.amountOfLevel(c.level);
    p.amountOfExp(c.exp);
    WheelReward prize;
    prize.type = WheelRewardType::SEB;
    prize.count = c.bottles;
    Service().SetWheelReward(prize, "lottery", true, nullptr, nullptr);
    GetFreeRewardPopup* popup = Popup();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->oriLevel, c.startLevel) << c.bottles;
    EXPECT_EQ(popup->oriExp, c.startExp) << c.bottles;
    EXPECT_EQ(popup->levelLabel->text, "LV. " + std::to_string(c.startLevel));
    // The bar shows the share of the current level's need: 10 of 37 in the second case, 0 in the
    // other two.
    EXPECT_NEAR(popup->expSlider->value(), c.startExp / GetFreeRewardPopup::Need(c.startLevel),
                1e-5);
    Balance before = Now();
    OrbisSdk::SentStatistics().clear();
    // The steps of Claim are written out here because the test has to stop halfway, while the bar
    // is still counting.
    Seconds(0.5);
    ASSERT_TRUE(ui::UIEventSystem::Get().TapObject("Button"));
    // The bar counts up in game time while the bottle's stream flies.
    Seconds(0.6);
    // Level and experience are joined into one number, so that a level gained counts as progress
    // even though experience falls back. This works while experience stays below 1000; the needs
    // here are 8, 37 and 66.
    EXPECT_GT(popup->oriLevel * 1000 + popup->oriExp, c.startLevel * 1000 + c.startExp);
    Seconds(2.5);
    EXPECT_EQ(popup->oriLevel, c.endLevel) << c.bottles;
    EXPECT_EQ(popup->oriExp, c.endExp) << c.bottles;
    EXPECT_EQ(popup->levelLabel->text, "LV. " + std::to_string(c.endLevel));
    EXPECT_LE(Now().exp, before.exp) << "the wheel paid already (a level-up may spend some)";
    EXPECT_EQ(StatisticsSent(),
              (std::vector<std::string>{"get_exp_menu_lottery=" + std::to_string(c.bottles * 10)}));
    // The level checks of the count-up show the level-up popup after the reward popup.
    for (int i = 0; i < 4 && FrontPopup() == "LevelUpPopup"; ++i) {
      controller->ClosePopup();
      Seconds(0.5);
    }
    EXPECT_TRUE(FrontPopup().empty());
  }
}

TEST_F(FreeRewardManagerTest, WheelPrizesAreShownWithTheirEventsAndNeverPaid) {
  PrizeEntryTemplate token = DarcyToken();
  struct Case {
    WheelRewardType type;
    bool inFront;
    RewardType shown;
    std::string event3;
    int num;
  } cases[] = {
      {WheelRewardType::Coin, true, RewardType::coins, "get_coins_menu_lottery", 50},
      {WheelRewardType::Coin, false, RewardType::coins, "get_coins_game_over_lottery", 50},
      {WheelRewardType::Key, true, RewardType::keys, "get_gems_menu_lottery", 50},
      {WheelRewardType::Key, false, RewardType::keys, "get_gems_game_over_lottery", 50},
      {WheelRewardType::Scorebooster, true, RewardType::scorebooster, "", 50},
      {WheelRewardType::Headstart, false, RewardType::headstart2000, "", 50},
      {WheelRewardType::Symbol, true, RewardType::symbol, "", 50},
      {WheelRewardType::MEB, false, RewardType::meb, "get_exp_game_over_lottery", 50},
      {WheelRewardType::LEB, true, RewardType::leb, "get_exp_menu_lottery", 50},
      {WheelRewardType::Symboleva, true, RewardType::notset, "", 0},
  };
  // Taken once before the loop: after all ten prizes the balances must be the same as here.
  Balance before = Now();
  for (const auto& c : cases) {
    WheelReward prize;
    prize.type = c.type;
    prize.count = 50;
    // The third argument picks the place in the event name: menu when true, game_over when false.
    // Coins, keys and bottles have an event; boosters, headstarts and symbols leave it empty.
    Service().SetWheelReward(prize, "lottery", c.inFront, nullptr, &token);
    auto r = Service().GetRewardPopupData();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rewardType, c.shown) << engine::EnumName(c.type);
    EXPECT_EQ(r->event3, c.event3) << engine::EnumName(c.type);
    // A prize kind the service does not map gives type notset and amount 0, although the wheel's
    // count was 50.
    EXPECT_EQ(r->num, c.num) << engine::EnumName(c.type);
    EXPECT_FALSE(r->payReward);
    // The token template is passed in each case but kept only for a Symbol prize.
    EXPECT_EQ(r->peTemple.has_value(), c.type == WheelRewardType::Symbol);
    // One prize fills the middle record only, so the left one must be empty.
    EXPECT_FALSE(Service().GetRewardPopupDataLeft());
  }
  EXPECT_EQ(Now(), before);
}

TEST_F(FreeRewardManagerTest, AFreeVideoRewardTakesTheTuningAmount) {
  Balance before = Now();
  Service().SetFreeViewReward(RewardType::coins, "notEnough", "get_coins_not_enough", nullptr);
  Service().SetFreeViewReward(RewardType::keys, "notEnough", "get_gems_not_enough", nullptr);
  EXPECT_EQ(Now() - before, (Balance{400, 2, 0, 0, 0, 0, 0}))
      << "the tuning defaults without a tuning component";
  // The component only has to exist for the service to use it. The next grant pays its 150 in
  // place of the default 400, so the total is 400 + 150 = 550.
  auto* tuning = GameObject::Create("Tuning")->AddComponent<UIPosScalesAndAtlas>();
  tuning->freeViewCoinReward = 150;
  Service().SetFreeViewReward(RewardType::coins, "notEnough", "get_coins_not_enough", nullptr);
  EXPECT_EQ(Now().coins - before.coins, 550);
  EXPECT_EQ(Service().GetRewardPopupData()->num, 150);
}

// Built on the profile fixture alone, without the screens that RewardsWorld brings.
class FreeRewardManagerWithoutScreensTest : public profile_test::ProfileFixture {};

TEST_F(FreeRewardManagerWithoutScreensTest, GrantsStillCreditButNothingShowsOrCallsBack) {
  int called = 0;
  const int keys = PlayerInfo::Instance().amountOfKeys();
  FreeRewardManager& service = FreeRewardManager::Instance();
  service.SetRewardType(RewardType::keys, "achievement", "get_gems_achievement", 7, true,
                        [&] { ++called; });
  DailyLandingAward award;
  award.Amount = 90;
  service.SetDailyLandingAward(award, "daily", [&] { ++called; });
  // Two seconds' worth of frames at 60 a second, so that a late popup or callback would have had
  // its chance.
  Step(120);
  // The two grants part here: the keys were credited at the call, while the daily award pays at a
  // claim, which cannot come without a popup.
  EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 7);
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 0) << "a daily award waits for a claim";
  EXPECT_EQ(called, 0);
  // The service's object stands in the persistent scene, apart from the scenes that come and go.
  EXPECT_EQ(engine::GameObject::Find("FreeRewardManager")->GetScene(), world->PersistentScene());
}

}  // namespace
