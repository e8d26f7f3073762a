// The lottery wheel popup on its real template: the openings that spin at once, what a spin
// costs (free every 4 hours, two videos a UTC day, then coins), and each slot's prize paid once
// and in the files before the wheel turns.

#include <gtest/gtest.h>

#include <string>

#include "src/app/OrbisSdk.h"
#include "src/app/OrbisSdkListener.h"
#include "src/common/PropType.h"
#include "src/rewards/GetFreeRewardPopup.h"
#include "src/rewards/WheelSurfPopup.h"
#include "src/run/GameStats.h"
#include "tests/rewards/RewardsWorld.h"

namespace wheel_surf_popup_test {
namespace {

using namespace rewards_test;
using Character = Characters::CharacterType;
using profile_test::At;

class WheelSurfPopupTest : public RewardsWorld {
 protected:
  void SetUp() override {
    RewardsWorld::SetUp();
    // Token templates for the two characters the wheel gives tokens to here.
    auto& t = ChestsData::prizeEntryTemplates();
    for (auto [kind, who] : {std::pair{PrizeEntryType::Symbolspike, Character::spike},
                             std::pair{PrizeEntryType::Symbolfrank, Character::frank}}) {
      PrizeEntryTemplate p;
      p.kind = kind;
      p.isSymbol = true;
      p.characterType = who;
      t[kind] = p;
    }
    // Frank is bought with tokens here, so he can lack five.
    Characters::characterData()[Character::frank].unlockType = Characters::UnlockType::symbols;
    CleanProfile().AddCoins(1000);
    GameStats::Instance().gameOverPlayLotteryCount(2);  // the button decides
  }
  WheelSurfPopup* Open() {
    controller->PushPopup(WheelSurfPopup::kPopupName);
    Seconds(0.5);
    auto* w = dynamic_cast<WheelSurfPopup*>(controller->GetScreenFromCache("WheelSurfPopup"));
    if (w) w->randomGen.Seed(5);
    return w;
  }
  // Lets the wheel stop and the player collect the prize shown.
  void Finish(WheelSurfPopup* w) {
    for (int i = 0; i < 900 && w->spinning(); ++i) Step(1);
    ASSERT_FALSE(w->spinning());
    Step(2);
    ASSERT_EQ(FrontPopup(), "GetFreeRewardPopup");
    auto* reward =
        dynamic_cast<GetFreeRewardPopup*>(controller->GetScreenFromCache("GetFreeRewardPopup"));
    ASSERT_NE(reward, nullptr);
    reward->GetBtnOnClick();
    Seconds(2.5);
  }
  static bool Sent(const std::string& name) {
    for (const auto& s : OrbisSdk::SentStatistics())
      if (s.c == name) return true;
    return false;
  }
  static void Answer(int id) {
    OrbisSdkListener::OnAdEvent()(OrbisSdk::AdEventType::RewardAdShowFinished, id, "");
  }
};

TEST_F(WheelSurfPopupTest, TheFirstTwoOpeningsAfterARunStartSpinAtOnceWithoutCharge) {
  PlayerInfo& p = Profile();
  // The wheel seeds its draws from the clock when it first wakes: an opening that does not
  // spin lets the test seed it before the spins it counts.
  GameStats::Instance().gameOverPlayLotteryCount(2);
  WheelSurfPopup* w = Open();
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(w->spinning());
  w->OnCloseClick();
  Seconds(1);
  GameStats::Instance().gameOverPlayLotteryCount(0);
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->spinning());
  EXPECT_EQ(GameStats::Instance().gameOverPlayLotteryCount(), 1);
  EXPECT_TRUE(p.CheckIfLotteryCanFree());  // nothing was charged
  Finish(w);
  w->OnCloseClick();
  Seconds(1);
  OrbisSdk::SentStatistics().clear();
  w = Open();
  EXPECT_TRUE(w->spinning());
  EXPECT_EQ(GameStats::Instance().gameOverPlayLotteryCount(), 2);
  EXPECT_TRUE(Sent("Videos_lottery again_click"));
  Finish(w);
  w->OnCloseClick();
  Seconds(1);
  w = Open();
  EXPECT_FALSE(w->spinning());
  EXPECT_EQ(GameStats::Instance().gameOverPlayLotteryCount(), 2);
}

TEST_F(WheelSurfPopupTest, ASpinIsFreeEveryFourHoursThenTwiceADayByVideoThenForCoins) {
  PlayerInfo& p = Profile();
  OrbisSdk::Instance().RewardVideoIsLoaded = true;
  WheelSurfPopup* w = Open();
  LotteryButtonHelp* b = w->buttonHelp.Get();
  ASSERT_NE(b, nullptr);

  // Free at 10:00; the next free spin waits until 14:00.
  ASSERT_EQ(b->type, 2);
  b->OnClick();
  EXPECT_TRUE(w->spinning());
  Finish(w);
  EXPECT_EQ(p.LotteryFreeTimeSpan(), "04:00:00");
  Step(1);
  EXPECT_EQ(b->timeLbl->text, "04:00:00");

  // Two videos on this UTC day; a video answer for another feature spins nothing.
  for (int video = 0; video < 2; ++video) {
    ASSERT_EQ(b->type, 1) << video;
    b->OnClick();
    EXPECT_EQ(FrontPopup(), "VideoLoadingPopup");
    controller->ClosePopup("VideoLoadingPopup");
    Step(1);
    Answer(16);
    EXPECT_FALSE(w->spinning());
    Answer(LotteryButtonHelp::kRewardId);
    EXPECT_TRUE(w->spinning());
    Finish(w);
  }

  // Then coins: 300 a spin, reported as spent; without them the not-enough popup and no charge.
  ASSERT_EQ(b->type, 0);
  int coins = p.amountOfCoins();
  b->OnClick();
  EXPECT_TRUE(w->spinning());
  EXPECT_TRUE(Sent("spend_coins_menu_lottery"));
  Finish(w);
  EXPECT_LE(p.amountOfCoins(), coins - 300 + 500);  // at most the largest coin prize back
  p.AddCoins(100 - p.amountOfCoins());
  b->Reload();
  ASSERT_EQ(b->type, 0);
  b->OnClick();
  EXPECT_FALSE(w->spinning());
  EXPECT_EQ(p.amountOfCoins(), 100);
  EXPECT_EQ(FrontPopup(), "NotEnoughCurencyPopup");
  controller->ClosePopup("NotEnoughCurencyPopup");
  Step(2);

  // Past 14:00 the button turns free by itself; the next UTC day brings two videos again.
  Clock::SetFixed(At(2026, 3, 4, 14, 0, 1), 60);
  Step(1);
  EXPECT_EQ(b->type, 2);
  Clock::SetFixed(At(2026, 3, 5, 0, 0, 1), 60);
  ASSERT_TRUE(p.CheckIfLotteryCanFree());
  p.UseLotteryFree();
  b->Reload();
  EXPECT_EQ(b->type, 1);
}

TEST_F(WheelSurfPopupTest, EachSlotPaysItsPrizeOnceIntoTheFilesBeforeTheWheelTurns) {
  WheelSurfPopup* w = Open();
  ASSERT_EQ(w->rewardItems_Selected.size(), 8u);
  // The first character lacking a token takes slot 3; the next lacking five takes slot 7.
  EXPECT_EQ(w->OneSymbal, Character::spike);
  EXPECT_EQ(w->FiveSymbal, Character::frank);
  struct Case {
    int slot;
    int coins, keys, scorebooster, headstart, spike, frank;
  } cases[] = {
      {0, 200, 0, 0, 0, 0, 0}, {1, 0, 1, 0, 0, 0, 0}, {2, 0, 0, 1, 0, 0, 0}, {3, 0, 0, 0, 0, 1, 0},
      {4, 500, 0, 0, 0, 0, 0}, {5, 0, 0, 0, 1, 0, 0}, {7, 0, 0, 0, 0, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    // Only this slot can be drawn (r = 0, which would pick slot 0, is one draw in 10001).
    for (size_t i = 0; i < w->probability.size(); ++i)
      w->probability[i] = i == size_t(c.slot) ? 10000 : 0;
    PlayerInfo& p = PlayerInfo::Instance();  // each restart below makes a new one
    int coins = p.amountOfCoins(), keys = p.amountOfKeys();
    int sb = p.GetUpgradeAmount(PropType::scorebooster),
        hs = p.GetUpgradeAmount(PropType::headstart2000);
    int spike = p.GetCollectedSymbols(Character::spike, 0),
        frank = p.GetCollectedSymbols(Character::frank, 0);
    w->OnStartRoll();
    ASSERT_EQ(w->currentId, c.slot);
    ASSERT_TRUE(w->spinning());
    // In the files already: a restart now holds the prize.
    PlayerInfo& again = Reload();
    EXPECT_EQ(again.amountOfCoins(), coins + c.coins);
    EXPECT_EQ(again.amountOfKeys(), keys + c.keys);
    EXPECT_EQ(again.GetUpgradeAmount(PropType::scorebooster), sb + c.scorebooster);
    EXPECT_EQ(again.GetUpgradeAmount(PropType::headstart2000), hs + c.headstart);
    EXPECT_EQ(again.GetCollectedSymbols(Character::spike, 0), spike + c.spike);
    EXPECT_EQ(again.GetCollectedSymbols(Character::frank, 0), frank + c.frank);
    Finish(w);
    // Shown, not paid again.
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + c.keys);
    EXPECT_EQ(PlayerInfo::Instance().GetCollectedSymbols(Character::spike, 0), spike + c.spike);
  }
  // The bottle slot: two medium bottles of 25 experience each.
  for (size_t i = 0; i < w->probability.size(); ++i) w->probability[i] = i == 6 ? 10000 : 0;
  int exp = PlayerInfo::Instance().amountOfExp(), level = PlayerInfo::Instance().amountOfLevel();
  w->OnStartRoll();
  ASSERT_EQ(w->currentId, 6);
  PlayerInfo& again = Reload();
  EXPECT_TRUE(again.amountOfExp() == exp + 50 || again.amountOfLevel() > level);
}

}  // namespace
}  // namespace wheel_surf_popup_test
