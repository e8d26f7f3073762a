// The video box popup on its real template: its offer is drawn when the popup is made and
// after each paid video, not at each opening; a paid video lowers the day's allowance, sends
// the box away for 3 minutes and pays once; with no videos left the button is off.

#include <gtest/gtest.h>

#include "engine/ui/UICollider.h"
#include "src/app/OrbisSdk.h"
#include "src/app/OrbisSdkListener.h"
#include "src/profile/Utility.h"
#include "src/rewards/WatchFreeViewPopup.h"
#include "tests/rewards/RewardsWorld.h"

namespace {

using namespace rewards_test;

class WatchFreeViewPopupTest : public RewardsWorld {
 protected:
  WatchFreeViewPopup* Open() {
    controller->PushPopup(WatchFreeViewPopup::kPopupName);
    Seconds(0.5);
    return dynamic_cast<WatchFreeViewPopup*>(controller->GetScreenFromCache("WatchVideoPopup"));
  }
  static void Answer(int id) {
    OrbisSdkListener::OnAdEvent()(OrbisSdk::AdEventType::RewardAdShowFinished, id, "");
  }
};

TEST_F(WatchFreeViewPopupTest, TheOfferStaysUntilTakenAndOneVideoPaysItOnce) {
  PlayerInfo& p = CleanProfile();
  p.watchFreeVideoTime(5);
  OrbisSdk::Instance().RewardVideoIsLoaded = true;
  WatchFreeViewPopup* w = Open();
  ASSERT_NE(w, nullptr);
  w->randomGen.Seed(9);
  w->ChoosePrizeEntryType();
  bool isCoin = w->IsCoin;
  int amount = isCoin ? w->CoinNum : w->GemNum;
  std::string text = w->offerText;
  // Closed and opened again: the same offer.
  controller->ClosePopup(WatchFreeViewPopup::kPopupName);
  Seconds(0.5);
  w = Open();
  EXPECT_EQ(w->offerText, text);

  int coins = p.amountOfCoins(), keys = p.amountOfKeys();
  Answer(7);  // the wheel's video
  EXPECT_EQ(p.amountOfCoins(), coins);
  Answer(WatchFreeViewPopup::rewardId);
  EXPECT_EQ(p.amountOfCoins(), coins + (isCoin ? amount : 0));
  EXPECT_EQ(p.amountOfKeys(), keys + (isCoin ? 0 : amount));
  EXPECT_EQ(p.watchFreeVideoTime(), 4);
  EXPECT_EQ(Utility::GetDateTimeInPlayerPrefs(WatchFreeViewPopup::kNextTimeKey),
            Clock::UtcNow() + TimeSpan::FromMinutes(3));
  // In the files at once.
  EXPECT_EQ(Reload().amountOfCoins(), coins + (isCoin ? amount : 0));
}

TEST_F(WatchFreeViewPopupTest, WithNoVideosLeftTheButtonIsOff) {
  CleanProfile().watchFreeVideoTime(0);
  OrbisSdk::Instance().RewardVideoIsLoaded = true;
  WatchFreeViewPopup* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_FALSE(w->btn_collider->enabled());
  EXPECT_FALSE(w->remainGo->ActiveSelf());
  EXPECT_EQ(w->fillSpr->color.r, 0);  // cyan
}

}  // namespace
