// The currency shop: coin and key paths, shortfalls, the answers, the grants and the missions it
// reports.

#include "src/profile/PurchaseHandler.h"

#include <gtest/gtest.h>

#include <tuple>

#include "src/meta/CharacterScreenManager.h"
#include "src/profile/Upgrades.h"
#include "src/profile/CharacterThemes.h"
#include "src/profile/Strings.h"
#include "src/rewards/InAppManager.h"
#include "tests/profile/MissionFixture.h"

namespace purchase_handler_test {
namespace {

using namespace profile_test;
using C = Characters::CharacterType;

// Counts the answers so a test can tell success, failure and silence apart. The totals run through
// the whole test, so a later expectation includes the answers of earlier calls.
struct Answers : IPurchaseHandler {
  int failures = 0, successes = 0;
  void PurchaseFailure() override { ++failures; }
  void PurchaseSuccessful() override { ++successes; }
};

// Gives each test the same missions, prices and helmet records, stored in the shared tables that
// the shop reads. A test that needs a different record overwrites it before it buys.
class PurchaseHandlerTest : public MissionFixture {
 protected:
  void SetUp() override {
    MissionFixture::SetUp();
    // The format comes before the language because it selects the folder the language table is
    // loaded from. One test compares an English popup title, so a real table has to be loaded.
    Strings::documentFormat(Strings::DocumentFormat::CSV);
    Strings::Language("english");
    // Slots count spending; the third set is plain.
    Missions(
        {MakeTask(TaskType::SpendCoin, 100000), MakeTask(TaskType::Magnets, 5, RewardType::keys, 3),
         MakeTask(TaskType::Jump, 10), MakeTask(TaskType::Roll, 10)},
        {MakeTask(TaskType::Score, 50)});
    // A target of 50 is far beyond what a test buys, so Progress(3) can be read as a plain count
    // of characters gained.
    AchievementTasks({MakeTask(TaskType::HaveCharacters, 50)});
    Template(TaskType::SpendKeys, TaskTarget::SpendKeys);
    Upgrade shield;
    // Prices and durations share the tier as index. Going from tier 0 to 1 costs 500 and from 1 to
    // 2 costs 1000, so 1500 coins reach the last tier, where the duration is 14.
    shield.pricesRaw = std::vector<int>{0, 500, 1000};
    shield.durations = std::vector<float>{10, 12, 14};
    Upgrades::upgrades()[PropType::shield] = shield;
    Upgrade single;
    // One entry is a unit price, not a ladder of tiers: each purchase of these kinds costs 300
    // again.
    single.pricesRaw = std::vector<int>{300};
    for (PropType t : {PropType::helmet, PropType::headstart2000, PropType::scorebooster,
                       PropType::skiptask2, PropType::chest})
      Upgrades::upgrades()[t] = single;
    // The same record is refilled and stored by copy three times, so unlockType and price must
    // both be set before each store or the previous helmet's value would carry over.
    Helmets::Helm h;
    h.unlockType = Helmets::UnlockType::coins;
    h.price = 2000;
    Helmets::helmData()[Helmets::HelmType::bouncer] = h;
    h.unlockType = Helmets::UnlockType::keys;
    h.price = 20;
    Helmets::helmData()[Helmets::HelmType::monster] = h;
    h.unlockType = Helmets::UnlockType::free;
    h.price = 0;
    Helmets::helmData()[Helmets::HelmType::miami] = h;
  }
  PurchaseHandler& Shop() { return PurchaseHandler::Instance(); }
  // Holds while slot 0 has the SpendCoin mission from SetUp and the total stays under its target
  // of 100000. A test that replaces the missions has to read another slot.
  int Spent() { return Progress(0); }  // slot 0 counts the coins spent
  // Returns a reference to the manager's live popup data, so each call sees the latest state. It
  // is empty until a purchase falls short, and tests must check that before they dereference it.
  const std::optional<InAppManagerPopupData>& NotEnough() {
    return InAppManager::instance().popupData;
  }
};

TEST_F(PurchaseHandlerTest, ACharacterAtExactlyTheBalanceIsBoughtAndOwned) {
  PlayerInfo& p = Profile();
  CharacterScreenManager& screen = CharacterScreenManager::Instance();
  // Exactly the price: 5000 - 5000 leaves 0, which pins the comparison as "at least the price" and
  // not "more than the price".
  p.amountOfCoins(5000);
  p.amountOfLevel(3);
  screen.PurchaseCharacter(C::frank, 0);
  EXPECT_EQ(p.amountOfCoins(), 0);
  EXPECT_TRUE(p.IsCollectionComplete(C::frank));
  EXPECT_EQ(Spent(), 5000) << "the spending is reported";
  EXPECT_EQ(Progress(3), 1) << "and the new character";
  // The flag also drops after a failure, as the shortfall test shows, so it proves an answer
  // arrived. The balance and the ownership above show which answer it was.
  EXPECT_FALSE(screen.purchaseInProgress()) << "answered with success";
  EXPECT_FALSE(NotEnough());
}

TEST_F(PurchaseHandlerTest, AShortfallOpensTheNotEnoughPopupAndChangesNothing) {
  struct Case {
    C character;
    int coins, keys;
    bool coinsMissing;
    int missing;
  };
  // Each case is rich in the other currency, which must not help. frank costs 5000 coins, so 4999
  // leaves 1 missing; nijia costs 30 keys, so 10 leaves 20 missing.
  const Case cases[] = {{C::frank, 4999, 100, true, 1}, {C::nijia, 100000, 10, false, 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::EnumName(c.character));
    PlayerInfo& p = Profile();
    p.amountOfCoins(c.coins);
    p.amountOfKeys(c.keys);
    CharacterScreenManager& screen = CharacterScreenManager::Instance();
    screen.PurchaseCharacter(c.character, 0);
    EXPECT_FALSE(screen.purchaseInProgress()) << "answered with failure";
    EXPECT_EQ(p.amountOfCoins(), c.coins);
    EXPECT_EQ(p.amountOfKeys(), c.keys);
    EXPECT_FALSE(p.IsCollectionComplete(c.character));
    ASSERT_TRUE(NotEnough());
    // In the second round the popup of the first may still be set, so the currency and the missing
    // amount are what show that it was replaced.
    EXPECT_EQ(NotEnough()->isCoins, c.coinsMissing);
    EXPECT_NE(NotEnough()->popupDescription.find(std::to_string(c.missing)), std::string::npos)
        << NotEnough()->popupDescription;
  }
  EXPECT_EQ(NotEnough()->popupTitle, "Not Enough Keys");
}

TEST_F(PurchaseHandlerTest, CharactersForTokensOrFreeAreNotSold) {
  PlayerInfo& p = Profile();
  p.amountOfCoins(100000);
  for (C c : {C::spike, C::slick}) {
    CharacterScreenManager::Instance().PurchaseCharacter(c, 0);
    EXPECT_FALSE(CharacterScreenManager::Instance().purchaseInProgress());
  }
  // One line for each of the two characters. The refusal still ends the purchase in progress, so
  // the screen is not left waiting.
  EXPECT_EQ(log->Count("Cannot buy character with unlocktype: "), 2);
  EXPECT_EQ(p.amountOfCoins(), 100000);
  EXPECT_FALSE(NotEnough()) << "no popup";
}

TEST_F(PurchaseHandlerTest, AnOutfitUsesItsOwnPriceAndUnlocksOnlyItself) {
  CharacterTheme cheap, dear;
  cheap.price = 100;
  dear.price = 700;
  dear.unlockType = Characters::UnlockType::keys;
  // Outfit numbers start at 1, since 0 stands for the character itself. Number 2 is therefore the
  // second entry, dear, at 700 keys: 1000 - 700 = 300.
  CharacterThemes::characterCustomThemes()[C::frank] = {cheap, dear};
  PlayerInfo& p = Profile();
  p.amountOfKeys(1000);
  CharacterScreenManager::Instance().PurchaseCharacter(C::frank, 2);
  EXPECT_EQ(p.amountOfKeys(), 300);
  EXPECT_TRUE(p.IsThemeUnlockedForCharacter(C::frank, 2));
  EXPECT_FALSE(p.IsThemeUnlockedForCharacter(C::frank, 1));
  // Owning an outfit must stay separate from owning its character, otherwise the cheaper purchase
  // would hand out the character as well.
  EXPECT_FALSE(p.IsCollectionComplete(C::frank));
  EXPECT_EQ(Progress(3), 0) << "no character was gained";
}

TEST_F(PurchaseHandlerTest, ACharacterReportsItsOwnTargetWhenBoughtWithCoins) {
  // Changes frank's record for this test so that buying him reports to the Magnets mission in slot
  // 1 besides the coin spending.
  Characters::characterData()[C::frank].taskTargetKey = TaskTarget::Magnets;
  PlayerInfo& p = Profile();
  p.amountOfCoins(5000);
  int called = 0;
  // Calls the shop directly with a callback in place of the character screen, so the test can
  // check that a successful purchase calls back exactly once.
  Shop().PurchaseCharacter(C::frank, 0, false, [&] { ++called; });
  EXPECT_EQ(called, 1);
  EXPECT_EQ(Progress(1), 1) << "slot 1 counts magnets";
}

TEST_F(PurchaseHandlerTest, UpgradeTiersStopAtTheLastOneEvenWhenFree) {
  PlayerInfo& p = Profile();
  Answers answers;
  int events = 0;
  // Counts upgrade events apart from the answers, because a refused purchase is answered but must
  // not raise an event.
  Shop().AddOnUpgradePurchase([&](PropType) { ++events; });
  p.amountOfCoins(400);
  Shop().PurchaseUpgradeTiers(PropType::shield, false, &answers);
  EXPECT_EQ(answers.failures, 1);
  EXPECT_EQ(p.GetCurrentTier(PropType::shield), 0);
  // Pays for both remaining steps: 500 for the first call and 1000 for the second, which leaves 0.
  p.amountOfCoins(1500);
  Shop().PurchaseUpgradeTiers(PropType::shield, false, &answers);
  Shop().PurchaseUpgradeTiers(PropType::shield, false, &answers);
  EXPECT_EQ(answers.successes, 2);
  EXPECT_EQ(p.amountOfCoins(), 0);
  EXPECT_EQ(p.GetCurrentTier(PropType::shield), 2);
  EXPECT_FLOAT_EQ(p.GetPowerupDuration(PropType::shield), 14);
  // At the last tier neither a paid, a free nor a granted tier does anything.
  Shop().PurchaseUpgradeTiers(PropType::shield, false, &answers);
  Shop().PurchaseUpgradeTiersFree(PropType::shield, false, &answers);
  // This variant takes no answer object, so its effect can be seen only in the tier and the event
  // count.
  Shop().PurchaseUpgradeFreeTiers(PropType::shield);
  EXPECT_EQ(p.GetCurrentTier(PropType::shield), 2);
  EXPECT_FLOAT_EQ(p.GetPowerupDuration(PropType::shield), 14) << "the power-up keeps working";
  // One failure at 400 coins plus two paid tiers make 3. The calls at the last tier add nothing,
  // so a caller cannot rely on getting an answer there.
  EXPECT_EQ(answers.successes + answers.failures, 3) << "no answer at the last tier";
  EXPECT_EQ(events, 2);
}

TEST_F(PurchaseHandlerTest, FreeTiersCostNothing) {
  PlayerInfo& p = Profile();
  Answers answers;
  // Both free routes raise the tier by one, from 0 to 2 together, but only this one reports
  // success, hence a single answer below.
  Shop().PurchaseUpgradeTiersFree(PropType::shield, false, &answers);
  Shop().PurchaseUpgradeFreeTiers(PropType::shield);
  EXPECT_EQ(p.GetCurrentTier(PropType::shield), 2);
  EXPECT_EQ(answers.successes, 1);
  EXPECT_EQ(p.amountOfCoins(), 0);
}

TEST_F(PurchaseHandlerTest, ASkipItemCompletesAndPaysTheSlotItSkips) {
  PlayerInfo& p = Profile();
  Answers answers;
  p.amountOfCoins(1000);
  // The starting keys are read, not assumed, so the check measures just the reward of 3.
  int keys = p.amountOfKeys();
  // skiptask2 acts on slot 1, the Magnets mission. The price of 300 is paid first out of 1000, and
  // the mission then pays its reward as if it had been completed by play.
  Shop().PurchaseUpgrade(PropType::skiptask2, false, &answers);
  EXPECT_EQ(answers.successes, 1);
  EXPECT_EQ(p.amountOfCoins(), 700);
  EXPECT_EQ(p.amountOfKeys(), keys + 3) << "the skipped slot's reward";
  // The three slots start on tasks 0, 1 and 2, so the next one to hand out is task 3.
  EXPECT_EQ(TaskIdx(1), 3) << "slot 1 moved on";
  EXPECT_EQ(Spent(), 300) << "slot 0 counted the spending";
}

TEST_F(PurchaseHandlerTest, TheSkippedSlotDoesNotCountItsOwnPrice) {
  // Slots 1 and 2 both count coins here. The 300 paid must appear in slot 2, while slot 1 is
  // completed by the skip and moves on to index 3.
  Missions({MakeTask(TaskType::Jump, 10), MakeTask(TaskType::SpendCoin, 1000),
            MakeTask(TaskType::SpendCoin, 1000)},
           {});
  PlayerInfo& p = Profile();
  Answers answers;
  p.amountOfCoins(300);
  Shop().PurchaseUpgrade(PropType::skiptask2, false, &answers);
  EXPECT_EQ(Progress(2), 300);
  EXPECT_EQ(TaskIdx(1), 3);
}

TEST_F(PurchaseHandlerTest, ConsumablesAddOneAtTheirUnitPrice) {
  PlayerInfo& p = Profile();
  Answers answers;
  // Enough for three purchases at 300 with 100 left over, so the fourth call, the second helmet,
  // fails and must not add one.
  p.amountOfCoins(1000);
  int helmets = p.GetUpgradeAmount(PropType::helmet);
  Shop().PurchaseUpgrade(PropType::headstart2000, false, &answers);
  Shop().PurchaseUpgrade(PropType::scorebooster, false, &answers);
  Shop().PurchaseUpgrade(PropType::helmet, false, &answers);
  Shop().PurchaseUpgrade(PropType::helmet, false, &answers);
  EXPECT_EQ(answers.successes, 3);
  EXPECT_EQ(answers.failures, 1);
  EXPECT_EQ(p.amountOfCoins(), 100);
  EXPECT_EQ(p.GetUpgradeAmount(PropType::headstart2000), 1);
  EXPECT_EQ(p.GetUpgradeAmount(PropType::scorebooster), 1);
  EXPECT_EQ(p.GetUpgradeAmount(PropType::helmet), helmets + 1);
  // SetUp stores no record for coinmagnet. The shop must answer with failure, not stay silent, or
  // the caller would keep waiting.
  Shop().PurchaseUpgrade(PropType::coinmagnet, false, &answers);
  EXPECT_EQ(answers.failures, 2) << "a kind without a price is not sold";
}

TEST_F(PurchaseHandlerTest, HelmetsBySkinOrByKind) {
  PlayerInfo& p = Profile();
  Answers answers;
  p.amountOfCoins(2000);
  // One key short of the monster's price of 20, while the coins exactly cover the bouncer's 2000.
  // That gives one success, one shortfall and one refusal for the free miami.
  p.amountOfKeys(19);
  Shop().PurchaseHelmetTheme(Helmets::HelmType::bouncer, &answers);
  Shop().PurchaseHelmetTheme(Helmets::HelmType::monster, &answers);
  Shop().PurchaseHelmetTheme(Helmets::HelmType::miami, &answers);
  EXPECT_EQ(answers.successes, 1);
  EXPECT_EQ(answers.failures, 2);
  EXPECT_TRUE(p.helmetUnlockStatus().GetOr(Helmets::HelmType::bouncer, false));
  EXPECT_FALSE(p.helmetUnlockStatus().GetOr(Helmets::HelmType::miami, false));
  EXPECT_EQ(log->Count("Cannot buy helmet with unlocktype: free"), 1);
  // With a helmet kind this call grants the skin without charging: the coins are already 0 and it
  // still succeeds, although the themed purchase refused the same helmet.
  Shop().PurchaseHelmet(Helmets::HelmType::miami, &answers);
  EXPECT_TRUE(p.helmetUnlockStatus().GetOr(Helmets::HelmType::miami, false)) << "given free";
  EXPECT_EQ(answers.successes, 2);
  EXPECT_EQ(p.amountOfCoins(), 0);
  // With a number the call buys that many consumable helmets at the unit price, so 2 cost 600. The
  // balance is 0 here, so it fails first.
  Shop().PurchaseHelmet(2, &answers);
  EXPECT_EQ(answers.failures, 3);
  // The earlier popup was about keys for the monster, so a coin popup proves that this failure set
  // a new one.
  EXPECT_TRUE(NotEnough()->isCoins);
  p.amountOfCoins(600);
  Shop().PurchaseHelmet(2, &answers);
  EXPECT_EQ(p.amountOfCoins(), 0);
  EXPECT_EQ(answers.successes, 3);
}

TEST_F(PurchaseHandlerTest, ChestsByCoinsKeysVideoOrFree) {
  // Every tuple must have the same type for this list to compile, so each price is a plain int,
  // including the zeros.
  for (auto [type, unlock, price] : {std::tuple{ChestType::Normal, Chest::UnlockType::coin, 1500},
                                     std::tuple{ChestType::Gold, Chest::UnlockType::key, 30},
                                     std::tuple{ChestType::View, Chest::UnlockType::view, 0},
                                     std::tuple{ChestType::Free, Chest::UnlockType::free, 0}}) {
    Chest c;
    c.type = type;
    c.unlockType = unlock;
    c.price = price;
    ChestsData::chests()[type] = c;
  }
  PlayerInfo& p = Profile();
  p.amountOfCoins(1500);
  // One key short of the Gold chest's 30, so the keys must come out unchanged.
  p.amountOfKeys(29);
  Answers answers;
  Shop().PurchaseChest(ChestType::Normal, &answers);
  Shop().PurchaseChest(ChestType::Gold, &answers);
  EXPECT_EQ(answers.successes, 1);
  EXPECT_EQ(answers.failures, 1);
  EXPECT_EQ(p.amountOfCoins(), 0);
  EXPECT_EQ(p.amountOfKeys(), 29);
  EXPECT_FALSE(NotEnough()->isCoins);
  Shop().PurchaseChest(ChestType::View, &answers);
  Shop().PurchaseChest(ChestType::Free, &answers);
  // No Sliver record was stored above, so this is the second failure after Gold. Normal, View and
  // Free make up the three successes.
  Shop().PurchaseChest(ChestType::Sliver, &answers);
  EXPECT_EQ(answers.successes, 3) << "video and free chests cost nothing";
  EXPECT_EQ(answers.failures, 2) << "a chest without a record";
  // Only the Normal chest moved coins, so the mission total equals its price.
  EXPECT_EQ(Spent(), 1500);
}

}  // namespace
}  // namespace purchase_handler_test
