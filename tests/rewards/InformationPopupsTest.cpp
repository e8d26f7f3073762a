// The rating request, opened from the settings popup, and the redeem reward, on their real
// templates: what each button does to the profile, the feedback panel's reasons, and goods that
// are paid once, whatever their amounts say.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefs.h"
#include "engine/ui/UIEventSystem.h"
#include "src/rewards/RatingPopup.h"
#include "src/rewards/RecodeManager.h"
#include "src/rewards/RedeemPopup.h"
#include "tests/rewards/RewardsWorld.h"

namespace {

using rewards_test::RewardsWorld;

class InformationPopupsTest : public RewardsWorld {
 protected:
  bool Tap(const char* name) {
    bool found = engine::ui::UIEventSystem::Get().TapObject(name);
    Step(2);
    return found;
  }
  // The rating popup as the player reaches it: the settings popup's rating button.
  RatingPopup* OpenRating() {
    controller->PushPopup("SettingsPopup");
    Seconds(0.5);
    EXPECT_TRUE(Tap("Rate"));
    Seconds(0.5);
    EXPECT_EQ(FrontPopup(), RatingPopup::kPopupName);
    return dynamic_cast<RatingPopup*>(controller->GetScreenFromCache(RatingPopup::kPopupName));
  }
  RedeemPopup* OpenRedeem() {
    controller->PushPopup(RedeemPopup::kPopupName);
    Seconds(0.5);
    return dynamic_cast<RedeemPopup*>(controller->GetScreenFromCache(RedeemPopup::kPopupName));
  }
};

TEST_F(InformationPopupsTest, YesOpensTheStorePageAndCountsAsRated) {
  PlayerInfo& p = CleanProfile();
  RatingPopup* r = OpenRating();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(engine::Prefs::GetInt(RatingPopup::kShowCountPref, 0), 1);
  EXPECT_EQ(r->rateYesLbl->text, "Love it!");
  EXPECT_EQ(r->rateNoLbl->text, "Not really");
  EXPECT_FALSE(r->sendEmailGo->ActiveSelf());
  EXPECT_FALSE(r->Ios->ActiveSelf());
  EXPECT_TRUE(r->android->ActiveSelf());
  ASSERT_TRUE(Tap("Yes"));
  Seconds(0.5);
  EXPECT_TRUE(p.hasRated());
  EXPECT_TRUE(log->Contains("Would open the page market://details?id="));
  EXPECT_EQ(FrontPopup(), "SettingsPopup") << "the rating popup closed, settings stay";
}

TEST_F(InformationPopupsTest, TheFeedbackPanelSendsOnlyWithAReasonAndTakesTheFirstTicked) {
  PlayerInfo& p = CleanProfile();
  RatingPopup* r = OpenRating();
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(Tap("No"));
  ASSERT_TRUE(r->sendEmailGo->ActiveSelf());
  // Its close hides the panel only.
  r->OnSendCloseClick();
  EXPECT_FALSE(r->sendEmailGo->ActiveSelf());
  EXPECT_EQ(FrontPopup(), RatingPopup::kPopupName);
  ASSERT_TRUE(Tap("No"));
  // No reason: nothing happens.
  ASSERT_TRUE(Tap("Send"));
  EXPECT_EQ(FrontPopup(), RatingPopup::kPopupName);
  EXPECT_FALSE(p.hasRated());
  // The fourth and the second ticked: the second is the reason.
  ASSERT_TRUE(Tap("Reason4"));
  ASSERT_TRUE(Tap("Reason2"));
  EXPECT_EQ(r->ChosenReason(), "2.Low image quality    ");
  ASSERT_TRUE(Tap("Send"));
  Seconds(0.5);
  EXPECT_TRUE(p.hasRated());
  EXPECT_EQ(FrontPopup(), "SettingsPopup");
  EXPECT_FALSE(log->Contains("Would open the page"));
  // A second showing counts again and starts with the panel shut.
  r = OpenRating();
  EXPECT_EQ(engine::Prefs::GetInt(RatingPopup::kShowCountPref, 0), 2);
  EXPECT_FALSE(r->sendEmailGo->ActiveSelf());
}

TEST_F(InformationPopupsTest, TheRedeemPopupShowsAndPaysTheGoodsOnce) {
  struct Case {
    const char* name;
    RecodeResult result;
    std::vector<RecodeManager::Good> goods;
    const char *coinText, *keyText;
    int coins, keys;
  } cases[] = {
      {"no code redeemed", RecodeResult::None, {}, "X0", "X0", 0, 0},
      {"a refused code", RecodeResult::HadUsed, {{"", "1", "500"}}, "X0", "X0", 0, 0},
      {"coins and keys; bad amounts and unknown ids add nothing",
       RecodeResult::Success,
       {{"", "1", "500"},
        {"", "2", "3"},
        {"", "1", "250"},
        {"", "1", "12x"},
        {"", "1", ""},
        {"", "7", "40"}},
       "X750",
       "X3",
       750,
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerInfo& p = CleanProfile();
    int coins = p.amountOfCoins(), keys = p.amountOfKeys(), earned = EarnedCoinsReported();
    RecodeManager::Instance().result = c.result;
    RecodeManager::Instance().goods = c.goods;
    RedeemPopup* r = OpenRedeem();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->titleLbl->text, "Code Redeemed!");
    EXPECT_EQ(r->coinNum->text, c.coinText);
    EXPECT_EQ(r->gemNum->text, c.keyText);
    // A double tap collects once.
    r->OnGetClick();
    r->OnGetClick();
    Seconds(0.5);
    EXPECT_EQ(FrontPopup(), "");
    EXPECT_EQ(p.amountOfCoins() - coins, c.coins);
    EXPECT_EQ(p.amountOfKeys() - keys, c.keys);
    EXPECT_EQ(EarnedCoinsReported() - earned, c.coins);
    // Paid and saved: a restart finds the goods in the profile.
    PlayerInfo& again = Reload();
    EXPECT_EQ(again.amountOfCoins() - coins, c.coins);
    EXPECT_EQ(again.amountOfKeys() - keys, c.keys);
  }
}

}  // namespace
