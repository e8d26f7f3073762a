// The daily log-in popup with its real template: the day cells past, today and coming for a
// streak position, the close rule, the tip's remaining days, and the payout of each award kind
// (coins at the claim, a chest that opens with its prizes credited, the character granted and
// celebrated), each saved so that a new start finds it once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "src/profile/ChestsData.h"
#include "src/profile/PlayerInfo.h"
#include "src/profile/RewardManager.h"
#include "src/rewards/DailyLandingPopup.h"
#include "src/rewards/DailyLandingTipPopup.h"
#include "src/rewards/OpenBoxPopup.h"
#include "tests/rewards/RewardsWorld.h"

namespace {

using Kind = DailyLandingAward::DailyLandingRewardType;

DailyLandingAward Award(Kind kind, int amount) {
  DailyLandingAward a;
  a.type = kind;
  a.Amount = amount;
  return a;
}

class DailyLandingPopupTest : public rewards_test::RewardsWorld {
 protected:
  void SetUp() override {
    RewardsWorld::SetUp();
    // Seven days: coins, keys, coins, coins, keys, coins, the character spike (50 tokens).
    auto& t = DailyLandingAwards::awards();
    t = {Award(Kind::Coins, 100),  Award(Kind::Keys, 1), Award(Kind::Coins, 300),
         Award(Kind::Coins, 400),  Award(Kind::Keys, 2), Award(Kind::Coins, 600),
         Award(Kind::Character, 1)};
    t[6].characterType = Characters::CharacterType::spike;
  }
  // Collected on s days in a row ending today, or ending yesterday when not collected today.
  void Streak(int s, bool collectedToday) {
    PlayerInfo& p = Profile();
    for (int i = 0; i < s; ++i) {
      if (i > 0) Clock::Advance(TimeSpan::FromDays(1));
      bool today = false;
      p.GetDailyLandingDaysInRow(today);
      p.ReceiveDailyLandingPayout(1);
    }
    if (!collectedToday) Clock::Advance(TimeSpan::FromDays(1));
    controller->CloseAllPopups();
    Step(30);
  }
  DailyLandingPopup* Open() {
    controller->QueuePopup("DailyRewardsPopup");
    Step(2);
    return dynamic_cast<DailyLandingPopup*>(controller->GetScreenFromCache("DailyRewardsPopup"));
  }
  // What a cell shows: 'T' today, 'P' past, 'C' coming; lower case with its tick (a past day
  // always has one).
  static std::string Cells(DailyLandingPopup* p) {
    std::string out;
    for (auto& h : p->helps) {
      DailyLandingHelp* c = h.Get();
      bool tick = c->checkMskSpr->gameObject()->ActiveSelf();
      std::string day = c->dayLbl->text;
      char k = day == "Today" ? 'T' : c->backgroundActive->gameObject()->ActiveSelf() ? '?' : 'C';
      if (day != "Today" && tick) k = 'P';
      out += tick ? static_cast<char>(k + 32) : k;
    }
    return out;
  }
  void Claim() {  // the reward popup's collect
    ASSERT_EQ(FrontPopup(), "GetFreeRewardPopup");
    Seconds(0.5);
    ASSERT_TRUE(engine::ui::UIEventSystem::Get().TapObject("Button"));
    Seconds(3);
  }
};

TEST_F(DailyLandingPopupTest, TheCellsShowPastTodayAndComingDaysAndCloseOnlyOnceCollected) {
  struct Case {
    int streak;
    bool collected;
    std::string cells;
    int remainDays;
  } cases[] = {
      {0, false, "TCCCCCC", 6},  // a first opening
      {3, true, "pptCCCC", 4},   // day 3 collected
      {3, false, "pppTCCC", 3},  // the next day, before collecting day 4
      {0, true, "ppppppt", 7},   // day 7 collected: the streak wraps
  };
  // Coins every day, so nothing else opens.
  for (auto& a : DailyLandingAwards::awards()) a = Award(Kind::Coins, 10);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cells);
    PlayerInfo::ResetInstance();
    engine::Files::Remove(Slot(0));
    engine::Files::Remove(Slot(1));
    Clock::SetFixed(profile_test::At(2026, 3, 4, 10), 60);
    Streak(c.streak == 0 && c.collected ? 7 : c.streak, c.collected);
    DailyLandingPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->helps.size(), 7u);
    EXPECT_EQ(Cells(popup), c.cells);
    EXPECT_EQ(DailyLandingTipPopup::remainDays(), c.remainDays);
    EXPECT_EQ(popup->closeSpr->gameObject()->ActiveSelf(), c.collected);
    EXPECT_EQ(popup->getGo->ActiveSelf(), !c.collected);
    EXPECT_EQ(popup->helps[6]->dayLbl->text, c.cells[6] == 'C' ? "Day 7" : "Today");
    controller->CloseAllPopups();
    Step(30);
  }
}

TEST_F(DailyLandingPopupTest, ATableShorterThanSevenStillCountsFromSeven) {
  DailyLandingAwards::awards().resize(3);
  Streak(1, false);
  DailyLandingPopup* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(DailyLandingTipPopup::remainDays(), 5);
  EXPECT_FALSE(popup->helps[3]->award) << "no award past the table";
}

TEST_F(DailyLandingPopupTest, CoinsArePaidAtTheClaimAndSavedWithThePaidDay) {
  DailyLandingPopup* popup = Open();
  int coins = Profile().amountOfCoins();
  popup->OnReceiceClick();
  Step(2);
  EXPECT_FALSE(Profile().DailyLandingPayOut());
  // Killed before the claim: the file has neither the coins nor the paid day.
  {
    PlayerInfo& again = Reload();
    bool today = true;
    EXPECT_EQ(again.GetDailyLandingDaysInRow(today), 0);
    EXPECT_TRUE(again.DailyLandingPayOut()) << "today's award can still be collected";
    EXPECT_EQ(again.amountOfCoins(), coins);
  }
  controller->CloseAllPopups();
  Step(30);
  popup = Open();
  popup->OnReceiceClick();
  Step(2);
  Claim();
  EXPECT_TRUE(popup->closeSpr->gameObject()->ActiveSelf());
  EXPECT_FALSE(popup->getGo->ActiveSelf());
  EXPECT_EQ(Cells(popup), "tCCCCCC");
  PlayerInfo& again = Reload();
  EXPECT_EQ(again.amountOfCoins(), coins + 100);
  EXPECT_FALSE(again.DailyLandingPayOut());
}

TEST_F(DailyLandingPopupTest, AChestDayOpensTheChestWithItsPrizesAlreadyCredited) {
  DailyLandingAward chest = Award(Kind::Chest, 1);
  chest.chestType = ChestType::Normal;
  DailyLandingAwards::awards()[0] = chest;
  Chest normal;
  normal.type = ChestType::Normal;
  normal.entryCount = 1;
  PrizeEntry coins;
  coins.itemType = PrizeEntryType::Coin;
  coins.weight = 1;
  coins.min = coins.max = 250;
  normal.PrizeEntryses = {PrizeEntryPool{{coins}}};
  ChestsData::chests()[ChestType::Normal] = normal;
  int before = Profile().amountOfCoins();
  DailyLandingPopup* popup = Open();
  popup->OnReceiceClick();
  Step(2);
  EXPECT_EQ(FrontPopup(), "Box_Open");
  EXPECT_TRUE(popup->closeSpr->gameObject()->ActiveSelf()) << "collected";
  PlayerInfo& again = Reload();
  EXPECT_EQ(again.amountOfCoins(), before + 250) << "credited and saved before the opening";
  EXPECT_FALSE(again.DailyLandingPayOut());
}

TEST_F(DailyLandingPopupTest, TheCharacterDayGrantsTheCharacterAndCelebratesIt) {
  Streak(6, false);
  Profile().CollectSymbol(Characters::CharacterType::spike, 10);
  DailyLandingPopup* popup = Open();
  popup->OnReceiceClick();
  Step(2);
  EXPECT_EQ(FrontPopup(), "CelebrationPopup");
  PlayerInfo& again = Reload();
  EXPECT_TRUE(again.IsCollectionComplete(Characters::CharacterType::spike));
  EXPECT_EQ(again.GetCollectedSymbols(Characters::CharacterType::spike, 0), 50)
      << "tokens up to the price, no more";
  ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1) << "its celebration waits, saved";
  const CelebrationReward& r = RewardManager::GetAllRewardsToUnlockForCelebration()[0];
  EXPECT_EQ(r.CelebrationRewardOrigin, CelebrationRewardOrigin::CharacterUnlock);
  EXPECT_EQ(r.characterType, Characters::CharacterType::spike);
}

TEST_F(DailyLandingPopupTest, ClosingAnnouncesTheSeventhDaysCharacter) {
  Streak(2, true);
  DailyLandingPopup* popup = Open();
  popup->OnCloseClick();
  EXPECT_EQ(DailyLandingTipPopup::characterType(), Characters::CharacterType::spike);
  EXPECT_EQ(DailyLandingTipPopup::remainDays(), 5);
  auto& spike = Characters::characterData()[Characters::CharacterType::spike];
  spike.name = LanguageKey::CHARACTERS_TAG;
  EXPECT_EQ(DailyLandingTipPopup::TitleText(),
            "Log in 5 more days to get [cc6600]Brix for free![-]");
  DailyLandingAwards::awards().resize(6);
  popup->OnCloseClick();
  EXPECT_EQ(DailyLandingTipPopup::characterType(), Characters::CharacterType::nijia);
}

}  // namespace
