// The chest opening "Box_Open" with its result cards, and the not-enough-currency popup, on
// their real templates and the real chest tables: the run's chests opened one by one, each
// prize credited (and saved) before its card shows, the payout of every prize kind, the card
// layouts, the video offers, and a purchase that a kill between charge and grant cannot split.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "src/app/DesktopAdBridge.h"
#include "src/app/OrbisSdk.h"
#include "src/profile/PurchaseHandler.h"
#include "src/profile/ShopManager.h"
#include "src/rewards/ChestModelFactory.h"
#include "src/rewards/InAppManager.h"
#include "src/rewards/NotEnoughCurencyPopup.h"
#include "src/rewards/OpenBoxPopup.h"
#include "src/run/GameStats.h"
#include "tests/rewards/RewardsWorld.h"

namespace {

using rewards_test::RewardsWorld;

// Drives the chest popup through the screen controller and compares three views of a prize: what
// the popup lists as credited, what the live profile holds, and what a reloaded profile finds in
// the files. The chest to open is not passed to the popup; it travels through shared state, the
// run's pickups in GameStats and the chest kind in ShopManager, so a test sets these before it
// opens anything. Game time moves only when a test steps it, so each press, card and closing is
// followed by enough frames to finish.
class ChestOpeningTest : public RewardsWorld {
 protected:
  void SetUp() override {
    RewardsWorld::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on with empty
    // chest tables.
    ASSERT_TRUE(ChestsData::LoadFile());
    OrbisSdk::Instance().Init();
    Video(false);
  }
  // The preference is inverted: 1 means no video, 0 means there is one. It is written before the
  // new bridge is made. The answer of HasRewardAd is dropped, as the call is made for its effect,
  // and a second of game time passes after it before the test goes on.
  void Video(bool loaded) {
    engine::Prefs::SetInt(DesktopAdBridge::kNoVideoPref, loaded ? 0 : 1);
    OrbisSdk::Instance().JO = std::make_shared<DesktopAdBridge>();
    if (loaded) {
      OrbisSdk::Instance().HasRewardAd();
      Seconds(1);
    }
  }
  // The kind must be set before the push, since the push carries only the popup's name. For a Game
  // chest the caller also sets the run's pickups first. The result is null when no such popup is
  // in the cache.
  OpenBoxPopup* Open(ChestType type) {
    ShopManager::Instance().chestType = type;
    controller->PushPopup("Box_Open");
    Step(2);
    return dynamic_cast<OpenBoxPopup*>(controller->GetScreenFromCache("Box_Open"));
  }
  // Presses and releases the chest once it is ready, and lets the card play out.
  void OpenOne(OpenBoxPopup* box) {
    Seconds(1.5);
    box->OnPressed();
    box->OnReleased();
    Seconds(5);
  }
  // Counts the answers of a purchase. It is handed over by address, so it has to live at least as
  // long as the purchase it listens to.
  struct Answers : IPurchaseHandler {
    int ok = 0, failed = 0;
    void PurchaseSuccessful() override { ++ok; }
    void PurchaseFailure() override { ++failed; }
  };
};

TEST_F(ChestOpeningTest, TheRunsChestsOpenOneByOneEachPaidBeforeItsCard) {
  PlayerInfo& p = CleanProfile();
  // The argument is a bit mask with one bit per chest: 5 is binary 101, so bits 0 and 2 are set
  // and two chests wait.
  GameStats::Instance().chestPickups(5);  // chests number 0 and 2 of the run
  OpenBoxPopup* box = Open(ChestType::Game);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->openCount(), 2);
  ASSERT_EQ(box->_credited.size(), 1u);  // the first prize, before anything was pressed
  // A rolled prize carries its amount in min. Other kinds count as 0 coins, so the sums below hold
  // whatever the real tables roll.
  auto coinsOf = [](const PrizeEntry& e) { return e.itemType == PrizeEntryType::Coin ? e.min : 0; };
  EXPECT_EQ(p.amountOfCoins(), coinsOf(box->_credited[0]));
  // Saved with it: a restart now keeps the first prize.
  EXPECT_EQ(Reload().amountOfCoins(), coinsOf(box->_credited[0]));

  OpenOne(box);
  // The two counts move against each other: opening the first chest leaves 1 to open, yet 2 prizes
  // are credited, because the second is paid before its own press.
  EXPECT_EQ(box->openCount(), 1);
  ASSERT_EQ(box->_credited.size(), 2u);
  OpenOne(box);
  EXPECT_EQ(box->openCount(), 0);
  int coins = coinsOf(box->_credited[0]) + coinsOf(box->_credited[1]);
  // Read through Instance() and not through p, because Reload has run since p was taken.
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
  // Collecting shows the panel with what was credited; its OK closes the popup.
  EXPECT_EQ(FrontPopup(), "Box_Open");
  box->Claim();
  UIFinishPanel* panel = box->finishPanel.Get();
  // A local height of 0 is the panel's shown position. Two prizes were credited, so the first two
  // cards are on and the third stays off.
  EXPECT_EQ(panel->transform()->LocalPosition().y, 0);
  EXPECT_TRUE(panel->uiChestRewards[0]->gameObject()->ActiveSelf());
  EXPECT_TRUE(panel->uiChestRewards[1]->gameObject()->ActiveSelf());
  EXPECT_FALSE(panel->uiChestRewards[2]->gameObject()->ActiveSelf());
  box->OnOkClick();
  Step(30);
  EXPECT_EQ(FrontPopup(), "");
}

TEST_F(ChestOpeningTest, NoChestsToOpenCloseThePopupAtOnce) {
  // An empty mask leaves nothing to open or credit, so the popup has to close without a press.
  GameStats::Instance().chestPickups(0);
  Open(ChestType::Game);
  Step(30);
  EXPECT_EQ(FrontPopup(), "");
}

TEST_F(ChestOpeningTest, EveryPrizeKindIsPaidAndSaved) {
  // The price is the number of tokens the character needs; at 50, the 3 tokens paid below stay
  // well under it.
  Characters::characterData()[Characters::CharacterType::spike].Price = 50;
  struct Case {
    PrizeEntryType kind;
    int amount;
  };
  // The None case carries an amount of 5 to show that a prize without a kind changes no balance.
  for (Case c : {Case{PrizeEntryType::Coin, 250}, Case{PrizeEntryType::Key, 3},
                 Case{PrizeEntryType::Headspirnt, 2}, Case{PrizeEntryType::Scorebooster, 1},
                 Case{PrizeEntryType::SEB, 2}, Case{PrizeEntryType::Symbolspike, 3},
                 Case{PrizeEntryType::None, 5}}) {
    SCOPED_TRACE(engine::EnumName(c.kind));
    PlayerInfo& before = CleanProfile();
    // Copied into plain numbers before the payout, since the reference would show the balances
    // after it.
    int coins = before.amountOfCoins(), keys = before.amountOfKeys();
    int heads = before.GetUpgradeAmount(PropType::headstart2000);
    int boosts = before.GetUpgradeAmount(PropType::scorebooster);
    int exp = before.amountOfExp(), level = before.amountOfLevel();
    int tokens = before.GetCollectedSymbols(Characters::CharacterType::spike, 0);
    PrizeEntry prize;
    prize.itemType = c.kind;
    prize.min = c.amount;
    OpenBoxPopup::Payout(prize, ChestType::Game);
    PlayerInfo& p = Reload();  // saved right after the payout
    // Each balance is checked in each case: it rises by the amount for its own kind and by 0 for
    // the others, so a prize paid into the wrong balance fails too.
    EXPECT_EQ(p.amountOfCoins() - coins, c.kind == PrizeEntryType::Coin ? c.amount : 0);
    EXPECT_EQ(p.amountOfKeys() - keys, c.kind == PrizeEntryType::Key ? c.amount : 0);
    EXPECT_EQ(p.GetUpgradeAmount(PropType::headstart2000) - heads,
              c.kind == PrizeEntryType::Headspirnt ? c.amount : 0);
    EXPECT_EQ(p.GetUpgradeAmount(PropType::scorebooster) - boosts,
              c.kind == PrizeEntryType::Scorebooster ? c.amount : 0);
    // Experience may turn into a level, which spends some of it, so a change in either number
    // counts as paid.
    EXPECT_EQ(p.amountOfExp() != exp || p.amountOfLevel() != level, c.kind == PrizeEntryType::SEB);
    EXPECT_EQ(p.GetCollectedSymbols(Characters::CharacterType::spike, 0) - tokens,
              c.kind == PrizeEntryType::Symbolspike ? c.amount : 0);
  }
}

TEST_F(ChestOpeningTest, ATokenCardCountsUpFromWhatThePlayerHeld) {
  Characters::characterData()[Characters::CharacterType::spike].Price = 40;
  Profile().CollectSymbol(Characters::CharacterType::spike, 10);
  GameStats::Instance().chestPickups(1);
  OpenBoxPopup* box = Open(ChestType::Game);
  UIChestReward* card = box->uiChestReward.Get();
  ASSERT_NE(card, nullptr);
  card->Show(PrizeEntryType::Symbolspike, 3);
  EXPECT_EQ(card->numberLbl->text, "x3");
  // Progress starts from the 10 tokens held, without the 3 on the card. RefreshProgress then adds
  // those: 10 + 3 = 13 of 40, and 13 / 40 = 0.325 on the slider.
  ASSERT_TRUE(card->InitProgress(false));
  EXPECT_EQ(card->progressLbl->text, "10/40");
  card->RefreshProgress(3);
  EXPECT_EQ(card->progressLbl->text, "13/40");
  EXPECT_FLOAT_EQ(card->slider->value(), 0.325f);
  // Other prizes have no progress; a character that needs no tokens shows an empty bar.
  card->Show(PrizeEntryType::Coin, 100);
  EXPECT_FALSE(card->InitProgress(false));
  // A coin card writes its amount to another label than a token card does.
  EXPECT_EQ(card->numberLbl_prop->text, "x100");
}

TEST_F(ChestOpeningTest, ResultCardsStandAtTheirPointsByCount) {
  struct Case {
    int entries;
    std::vector<int> points;
  };
  // Each list gives the point index for card 0, 1 and so on: with two entries, card 0 stands at
  // point 1 and card 1 at point 3. Five entries keep the places of three and add points 5 and 6.
  for (const Case& c : {Case{1, {2}}, Case{2, {1, 3}}, Case{3, {0, 2, 4}},
                        Case{5, {0, 2, 4, 5, 6}}}) {
    for (int k = 0; k < c.entries; ++k)
      EXPECT_EQ(UIFinishPanel::PointOf(k, c.entries), c.points[static_cast<size_t>(k)])
          << c.entries << " entries, card " << k;
  }
  GameStats::Instance().chestPickups(1);
  OpenBoxPopup* box = Open(ChestType::Game);
  UIFinishPanel* panel = box->finishPanel.Get();
  std::vector<PrizeEntry> two(2);
  two[0].itemType = PrizeEntryType::Coin;
  two[1].itemType = PrizeEntryType::Key;
  // The list goes straight to the panel, so the layout is tested for exactly two cards whatever
  // the chest rolled.
  panel->InitUIChestRewards(two);
  EXPECT_EQ(panel->uiChestRewards[0]->transform()->LocalPosition(),
            panel->points[1]->transform()->LocalPosition());
  EXPECT_EQ(panel->uiChestRewards[1]->transform()->LocalPosition(),
            panel->points[3]->transform()->LocalPosition());
  EXPECT_FALSE(panel->uiChestRewards[2]->gameObject()->ActiveSelf());
}

TEST_F(ChestOpeningTest, OnlyARunsChestOffersAnotherForAVideo) {
  struct Case {
    ChestType chest;
    bool video, offered;
  };
  // A video once loaded stays loaded, so the case without one comes first.
  for (Case c : {Case{ChestType::Game, false, false}, Case{ChestType::Normal, true, false},
                 Case{ChestType::Game, true, true}}) {
    SCOPED_TRACE(engine::EnumName(c.chest) + (c.video ? " with a video" : ""));
    if (c.video) Video(true);
    GameStats::Instance().chestPickups(1);
    OpenBoxPopup* box = Open(ChestType::Game);
    // The popup is opened as a run's chest each time and the kind is changed only afterwards, so
    // the offer has to follow the kind that is set when the panel shows.
    ShopManager::Instance().chestType = c.chest;
    box->finishPanel->Show(box);
    EXPECT_EQ(box->finishPanel->freeTrans->ActiveSelf(), c.offered);
    controller->CloseAllPopups();
    Step(30);
  }
}

TEST_F(ChestOpeningTest, AChestKindListedTwiceIsAConfigurationError) {
  engine::GameObject* go = engine::GameObject::Create("Factory");
  // The object is switched off before the component is added; the list is filled after that, and
  // Build runs through the calls below.
  go->SetActive(false);
  ChestModelFactory* f = go->AddComponent<ChestModelFactory>();
  f->chestSelections = {{ChestType::Normal, "a", "b"}, {ChestType::Normal, "c", "d"}};
  EXPECT_THROW(f->Build(), std::invalid_argument);
  // The same factory builds again once the duplicate is gone, so a refused Build must not spoil
  // the next one. The entry for opening is the third value, "b", not the second.
  f->chestSelections.pop_back();
  EXPECT_NO_THROW(f->Build());
  EXPECT_EQ(f->chestForOpenThatMatchChestType[ChestType::Normal], "b");
}

TEST_F(ChestOpeningTest, AKillBetweenTheChargeAndTheGrantLosesNeither) {
  PlayerInfo& p = CleanProfile();
  const Chest* normal = ChestsData::GetChest(ChestType::Normal);
  p.AddCoins(10000);
  // Puts the 10000 into the files, which makes it the balance that a kill falls back to.
  p.SaveIfDirty();
  // The charge alone never reaches the files: killed before the grant, the coins are there.
  Answers a;
  PurchaseHandler::Instance().PurchaseChest(ChestType::Normal, &a);
  EXPECT_EQ(a.ok, 1);
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 10000 - normal->price);
  // Reloading also drops the charged profile, so the second purchase starts from 10000 again and
  // its price is taken once.
  EXPECT_EQ(Reload().amountOfCoins(), 10000);
  // The purchase with its grant: one save holds both.
  PurchaseHandler::Instance().PurchaseChest(ChestType::Normal, &a);
  std::vector<PrizeEntry> prizes = OpenBoxPopup::PayChest(ChestType::Normal);
  ASSERT_EQ(prizes.size(), static_cast<size_t>(normal->entryCount));
  // Expected balance: 10000 less the price, plus each coin prize. Only coin prizes are summed, so
  // the check below is a lower bound.
  int coins = 10000 - normal->price;
  for (const PrizeEntry& e : prizes) {
    EXPECT_NE(e.itemType, PrizeEntryType::None);
    if (e.itemType == PrizeEntryType::Coin) coins += e.min;
  }
  EXPECT_GE(Reload().amountOfCoins(), coins);
  // The opening shows these prizes rather than rolling again.
  OpenBoxPopup* box = Open(ChestType::Normal);
  // Same number, order, kinds and amounts: the popup takes over the prizes PayChest already
  // credited.
  ASSERT_EQ(box->_priceEntries.size(), prizes.size());
  for (size_t i = 0; i < prizes.size(); ++i) {
    EXPECT_EQ(box->_priceEntries[i].itemType, prizes[i].itemType);
    EXPECT_EQ(box->_priceEntries[i].min, prizes[i].min);
  }
}

TEST_F(ChestOpeningTest, TheNotEnoughPopupSaysWhatIsMissingAndOffersAVideo) {
  PlayerInfo& p = CleanProfile();
  p.AddCoins(100);
  struct Case {
    int cost;
    const char* text;
  };
  // The missing amount in orange.
  for (Case c : {Case{101, "[FF8000]1[-] more coin."}, Case{102, "[FF8000]2[-] more coins."}}) {
    InAppManager::instance().SetupNativePopup(c.cost, true, InAppData::DataType::Coin);
    Step(2);
    auto* popup = dynamic_cast<NotEnoughCurencyPopup*>(
        controller->GetScreenFromCache("NotEnoughCurencyPopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(FrontPopup(), "NotEnoughCurencyPopup");
    EXPECT_EQ(popup->popupTitle->text, "Not Enough Coins");
    EXPECT_NE(popup->popupDescription->text.find(c.text), std::string::npos)
        << popup->popupDescription->text;
    EXPECT_TRUE(popup->video->ActiveSelf());  // outside a run
    EXPECT_FALSE(popup->buy->ActiveSelf());
    popup->OnCancelClick();
    Step(30);
    EXPECT_EQ(FrontPopup(), "");
  }
  // With a video: its answer pays the free amount of the missing currency.
  Video(true);
  InAppManager::instance().SetupNativePopup(5, true, InAppData::DataType::Key);
  Step(2);
  auto* popup =
      dynamic_cast<NotEnoughCurencyPopup*>(controller->GetScreenFromCache("NotEnoughCurencyPopup"));
  EXPECT_EQ(popup->popupTitle->text, "Not Enough Keys");
  EXPECT_TRUE(popup->freeCollider->enabled());
  int keys = p.amountOfKeys();
  // The end of the video is reported by hand, so no video has to play. Only a rise in keys is
  // checked, which leaves the free amount open to tuning.
  popup->OnAdEvent(OrbisSdk::AdEventType::RewardAdShowFinished, 6);
  EXPECT_GT(PlayerInfo::Instance().amountOfKeys(), keys);
}

}  // namespace
