// The desktop stand-in of the native ad side, driven through the facade as the game drives it:
// it answers only after a request, in the native side's order and timing (real time, fixed
// steps here), covers the game while a video plays, and reports no video when set to.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UILabel.h"
#include "src/app/DesktopAdBridge.h"
#include "src/app/OrbisSdk.h"
#include "src/app/OrbisSdkListener.h"
#include "tests/support/WorldFixture.h"

namespace desktop_ad_bridge_test {
namespace {

using Names = std::vector<std::string>;
using T = OrbisSdk::AdEventType;

// Turns the listener's log and the ad events into two records the tests compare: the answer texts,
// and the ids of rewarded videos that finished. Seconds advances time in whole frames, and Covered
// tells whether the card's view is active.
class DesktopAdBridgeTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    OrbisSdk::Instance().Init();
    events.Subscribe([this](T type, int id, const std::string&) {
      if (type == T::RewardAdShowFinished) finishedIds.push_back(id);
    });
  }
  void TearDown() override {
    // The handler captures this fixture, so it is detached before the world goes.
    events.Unsubscribe();
    WorldFixture::TearDown();
  }
  // The answer texts the listener received, in order.
  Names Answers() const {
    const std::string prefix = "newsdk Call Back=====";
    Names out;
    for (const auto& e : log->Entries())
      if (e.message.rfind(prefix, 0) == 0) out.push_back(e.message.substr(prefix.size()));
    return out;
  }
  // Adding 0.5 rounds to the nearest frame, since the cast would cut a product just under a whole
  // number down by one: 0.6 s gives 36 frames.
  void Seconds(double s) { Step(static_cast<int>(s * 60 + 0.5)); }
  DesktopVideoCard* Card() { return engine::FindObjectOfType<DesktopVideoCard>(); }
  // Also false while no card exists, as before the first show.
  bool Covered() {
    DesktopVideoCard* c = Card();
    return c && c->view && c->view->ActiveSelf();
  }

  AdEventSubscription events;
  std::vector<int> finishedIds;
};

TEST_F(DesktopAdBridgeTest, NothingIsAnsweredWithoutARequest) {
  ASSERT_TRUE(OrbisSdk::Instance().JO) << "the stand-in is the desktop's current activity";
  Seconds(10);
  EXPECT_TRUE(Answers().empty());
  EXPECT_EQ(Card(), nullptr);
}

TEST_F(DesktopAdBridgeTest, ALoadRequestIsAnsweredLoadedAMomentLater) {
  OrbisSdk& sdk = OrbisSdk::Instance();
  EXPECT_FALSE(sdk.HasRewardAd());
  EXPECT_FALSE(sdk.HasRewardAd()) << "a second ask while one is pending";
  EXPECT_TRUE(Answers().empty()) << "never inside the request";
  Seconds(1);
  EXPECT_EQ(Answers(), (Names{"RewardAdLoaded"}));
  EXPECT_TRUE(sdk.HasRewardAd());
  Seconds(2);
  // Still one answer after two asks, so the second did not start another request.
  EXPECT_EQ(Answers().size(), 1u);
}

TEST_F(DesktopAdBridgeTest, ARewardedVideoCountsDownOverTheGameThenPays) {
  engine::Time::SetTimeScale(1);
  OrbisSdk::Instance().ShowRewardAd(7);
  ASSERT_TRUE(Covered());
  EXPECT_EQ(engine::Time::TimeScale(), 0) << "the game stands still behind the video";
  EXPECT_EQ(Card()->titleLabel->text, "Rewarded video");
  Step(1);
  EXPECT_EQ(Answers(), (Names{"RewardAdOpen"}));
  Names counted;
  // The half second puts each reading mid-second, at about 0.5, 1.5 and 2.5 s into the video,
  // where the label reads 3, 2 and 1. The last 0.6 s then crosses the three-second end.
  Seconds(0.5);
  for (int second = 0; second < 3; ++second) {
    counted.push_back(Card()->countLabel->text);
    if (second < 2) Seconds(1);
  }
  EXPECT_EQ(counted, (Names{"3", "2", "1"}));
  EXPECT_TRUE(finishedIds.empty());
  EXPECT_TRUE(Covered());
  Seconds(0.6);
  EXPECT_EQ(Answers(), (Names{"RewardAdOpen", "RewardAdShowFinished", "RewardAdClosed"}));
  EXPECT_EQ(finishedIds, (std::vector<int>{7}));
  EXPECT_FALSE(Covered());
  EXPECT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(DesktopAdBridgeTest, ASecondShowWhileOnePlaysIsDropped) {
  OrbisSdk::Instance().ShowRewardAd(4);
  Step(1);
  // The facade takes over id 16 although this show is dropped, so the video begun for 4 reports 16
  // when it finishes. Each of the two dropped shows logs one warning.
  OrbisSdk::Instance().ShowRewardAd(16);
  OrbisSdk::Instance().ShowAd("");
  Seconds(5);
  EXPECT_EQ(Answers(), (Names{"RewardAdOpen", "RewardAdShowFinished", "RewardAdClosed"}));
  EXPECT_EQ(finishedIds, (std::vector<int>{16})) << "the facade echoes the latest id";
  EXPECT_EQ(log->Warnings(), 2);
}

TEST_F(DesktopAdBridgeTest, AnInterstitialShowsForAboutASecond) {
  OrbisSdk::Instance().ShowAd("");
  EXPECT_TRUE(Covered());
  EXPECT_EQ(Card()->titleLabel->text, "Advertisement");
  // 54 frames without an answer, then 18 more, place the closing between 0.9 and 1.2 s.
  Seconds(0.9);
  EXPECT_TRUE(Answers().empty());
  Seconds(0.3);
  EXPECT_EQ(Answers(), (Names{"AdClosed"}));
  EXPECT_FALSE(Covered());
}

TEST_F(DesktopAdBridgeTest, WithNoVideoALoadIsNeverAnsweredAndAShowOnlyCloses) {
  engine::Prefs::SetInt(DesktopAdBridge::kNoVideoPref, 1);
  OrbisSdk& sdk = OrbisSdk::Instance();
  EXPECT_FALSE(sdk.HasRewardAd());
  Seconds(5);
  EXPECT_TRUE(Answers().empty());
  EXPECT_FALSE(sdk.HasRewardAd());
  sdk.ShowRewardAd(6);
  EXPECT_FALSE(Covered());
  Seconds(5);
  // Neither RewardAdOpen nor RewardAdShowFinished comes, so no id is recorded and nothing is paid.
  EXPECT_EQ(Answers(), (Names{"RewardAdClosed"}));
  EXPECT_TRUE(finishedIds.empty());
  EXPECT_FALSE(sdk.RewardVideoIsLoaded);
  // Switched back on, the next request is served.
  engine::Prefs::SetInt(DesktopAdBridge::kNoVideoPref, 0);
  // False because this ask only starts the load; the answer needs the steps that follow.
  EXPECT_FALSE(sdk.HasRewardAd());
  Seconds(1);
  EXPECT_TRUE(sdk.HasRewardAd());
}

TEST_F(DesktopAdBridgeTest, TheCardAndTheListenerOutliveSceneLoads) {
  OrbisSdk::Instance().ShowAd("");
  ASSERT_TRUE(Card());
  // No scene is loaded here: belonging to the persistent scene is what the test takes as surviving
  // a load.
  EXPECT_EQ(Card()->gameObject()->GetScene(), world->PersistentScene());
  EXPECT_EQ(engine::GameObject::Find("OrbisSdkListener")->GetScene(), world->PersistentScene());
  Seconds(2);
  EXPECT_EQ(Answers(), (Names{"AdClosed"}));
}

}  // namespace
}  // namespace desktop_ad_bridge_test
