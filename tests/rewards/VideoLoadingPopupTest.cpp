// The rewarded-video entry: when it asks for the video, what holds it back, its time-out, and a
// feature paid through it by the desktop stand-in only on the finished answer.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "src/app/AdBridge.h"
#include "src/app/DesktopAdBridge.h"
#include "src/app/OrbisSdkListener.h"
#include "src/rewards/FreeRewardManager.h"
#include "src/rewards/VideoLoadingPopup.h"
#include "src/run/Game.h"
#include "tests/rewards/RewardsWorld.h"
#include "tests/support/TestComponents.h"

namespace {

using namespace rewards_test;
using Names = std::vector<std::string>;

// Takes the place of the platform bridge. Calls are noted by method name and get no answer, so no
// ad event arrives and the number of requests can be checked exactly.
struct RecordingActivity : AdBridge {
  void Call(const std::string& method) override { calls.push_back(method); }
  Names calls;
};

class VideoLoadingPopupTest : public RewardsWorld {
 protected:
  void UseRecordingActivity() {
    activity = std::make_shared<RecordingActivity>();
    AdBridge::Install(activity);
    OrbisSdk::Instance().Init();
  }
  // The popup takes its request from static fields, so they are set before the push. They keep
  // their values between showings, which is why each call here sets them all.
  VideoLoadingPopup* Open(int adType, int rewardId) {
    VideoLoadingPopup::adType = adType;
    VideoLoadingPopup::rewardId = rewardId;
    VideoLoadingPopup::ad_position = "video_box";
    VideoLoadingPopup::ad_reason = "watchfreeviewpopup";
    controller->PushPopup(VideoLoadingPopup::kPopupName);
    return dynamic_cast<VideoLoadingPopup*>(
        controller->GetScreenFromCache(VideoLoadingPopup::kPopupName));
  }
  std::shared_ptr<RecordingActivity> activity;
};

TEST_F(VideoLoadingPopupTest, TheVideoIsAskedForOnceOnTheDrawnFrame) {
  UseRecordingActivity();
  VideoLoadingPopup* popup = Open(2, 16);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->content->text, "Loading the video...");
  EXPECT_GE(popup->delay, 10);
  EXPECT_LT(popup->delay, 60);
  // The delay is 10 to 59 frames. With a draw of 10, nine frames pass in silence and the tenth
  // sends the request.
  Step(popup->delay - 1);
  EXPECT_TRUE(activity->calls.empty());
  Step(1);
  EXPECT_EQ(activity->calls, (Names{"ShowRewardAD"}));
  EXPECT_EQ(OrbisSdk::Instance().RewardCurID, 16);
  // More than three times the longest delay, so a request repeated on each delay would show as a
  // second call.
  Step(200);
  EXPECT_EQ(activity->calls.size(), 1u);
  EXPECT_EQ(FrontPopup(), "VideoLoadingPopup") << "it stays open after the request";
  // Each showing draws again and counts from 0.
  controller->ClosePopup();
  Seconds(1);
  popup = Open(2, 17);
  EXPECT_EQ(popup->frame, 0);
  Step(60);
  EXPECT_EQ(activity->calls.size(), 2u);
  EXPECT_EQ(OrbisSdk::Instance().RewardCurID, 17);
}

TEST_F(VideoLoadingPopupTest, APausedRunHoldsTheRequestAndTheTimeOut) {
  UseRecordingActivity();
  // The run controller of the scene, paused (not woken: it needs no run here).
  GameObject* run = GameObject::Create("Game");
  // Switched off before the component is added, because an active object would wake it at once.
  run->SetActive(false);
  Game* game = run->AddComponent<Game>();
  game->Paused = true;
  VideoLoadingPopup* popup = Open(2, 7);
  // Longer than both the delay and the 1800-frame time-out. A frame count still at 0 shows that
  // the count itself stands still, rather than the actions being skipped.
  Step(2000);
  EXPECT_EQ(popup->frame, 0);
  EXPECT_TRUE(activity->calls.empty());
  EXPECT_EQ(FrontPopup(), "VideoLoadingPopup");
  game->Paused = false;
  Step(60);
  EXPECT_EQ(activity->calls, (Names{"ShowRewardAD"}));
}

TEST_F(VideoLoadingPopupTest, OnlyARewardedVideoIsAskedFor) {
  UseRecordingActivity();
  for (int adType : {0, 1, 3}) {
    Open(adType, 4);
    Step(100);
    controller->ClosePopup();
    Seconds(1);
  }
  EXPECT_TRUE(activity->calls.empty());
}

TEST_F(VideoLoadingPopupTest, TheTimeOutClosesTheFrontPopupWhicheverItIs) {
  UseRecordingActivity();
  VideoLoadingPopup* popup = Open(1, 4);
  ASSERT_TRUE(popup);
  Step(1000);
  // A reward popup came in front meanwhile.
  FreeRewardManager::Instance().SetRewardType(RewardType::coins, "", "", 10, true, nullptr);
  ASSERT_EQ(FrontPopup(), "GetFreeRewardPopup");
  Step(799);
  EXPECT_EQ(popup->frame, 1799);
  EXPECT_EQ(controller->_popupQueue.size(), 2u);
  // At count 1801 one popup has gone, and the next frame takes the other. The time-out fires again
  // on the frame after and closes whatever leads the queue, not itself by name.
  Step(2);
  EXPECT_EQ(FrontPopup(), "VideoLoadingPopup") << "the reward popup was in front";
  Step(1);
  EXPECT_TRUE(FrontPopup().empty()) << "then itself, now in front";
  Seconds(1);
  EXPECT_FALSE(popup->gameObject()->ActiveSelf());
  EXPECT_TRUE(controller->_popupQueue.empty());
}

// A feature in the way every video feature works: subscribed while enabled, it pays through the
// reward service on the finished answer with its own id and closes the front popup on claim.
class VideoBox : public engine::Component {
  ENGINE_COMPONENT(VideoBox)

 public:
  int rewardId = 0;
  void OnEnable() override {
    ads.Subscribe([this](OrbisSdk::AdEventType type, int id, const std::string&) {
      // Both boxes hear each event. Without the id check, one answer for id 0 would pay the box
      // with id 7 as well.
      if (type != OrbisSdk::AdEventType::RewardAdShowFinished || id != rewardId) return;
      FreeRewardManager::Instance().SetRewardType(
          RewardType::coins, "video_box", "Get_coins_chest_main", 400, true, [] {
            if (UIScreenController* c = UIScreenController::Instance()) c->ClosePopup();
          });
    });
  }
  void OnDisable() override { ads.Unsubscribe(); }
  // Opens the entry and pays nothing; payment waits for the event handler set in OnEnable. With no
  // video loaded it returns before it touches the popup's static fields.
  void OnClick() {
    if (!OrbisSdk::Instance().HasRewardAd()) {
      ++noVideo;
      return;
    }
    VideoLoadingPopup::adType = 2;
    VideoLoadingPopup::rewardId = rewardId;
    UIScreenController::Instance()->PushPopup(VideoLoadingPopup::kPopupName);
  }
  int noVideo = 0;

 private:
  AdEventSubscription ads;
};
TEST_COMPONENT(VideoBox)

TEST_F(VideoLoadingPopupTest, AFeaturePaysOnTheStandInsFinishedAnswerOnly) {
  OrbisSdk::Instance().Init();  // the desktop stand-in
  auto* box = GameObject::Create("VideoBox")->AddComponent<VideoBox>();
  auto* other = GameObject::Create("WheelButton")->AddComponent<VideoBox>();
  other->rewardId = 7;
  box->OnClick();
  EXPECT_EQ(box->noVideo, 1) << "nothing loaded yet";
  Seconds(1);
  box->OnClick();
  ASSERT_EQ(FrontPopup(), "VideoLoadingPopup");
  Seconds(1.5);  // the request went out; the video plays
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 0);
  // The two waits bracket the finished answer: 0 coins after 1.5 seconds, 400 after 4.5. Had both
  // boxes been paid it would be 800.
  Seconds(3);
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 400) << "once, for the box only";
  ASSERT_EQ(FrontPopup(), "GetFreeRewardPopup");
  Seconds(0.5);
  // The coins were paid before this tap, so the claim may add nothing and the total must stay 400.
  ASSERT_TRUE(ui::UIEventSystem::Get().TapObject("Button"));
  Seconds(3);
  EXPECT_TRUE(FrontPopup().empty()) << "the claim closed both popups";
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 400);
}

TEST_F(VideoLoadingPopupTest, WithoutAVideoNothingIsPaidAndTheEntryTimesOut) {
  OrbisSdk::Instance().Init();
  engine::Prefs::SetInt(DesktopAdBridge::kNoVideoPref, 1);
  OrbisSdk::Instance().RewardVideoIsLoaded = true;  // loaded earlier, gone since
  auto* box = GameObject::Create("VideoBox")->AddComponent<VideoBox>();
  box->OnClick();
  ASSERT_EQ(FrontPopup(), "VideoLoadingPopup");
  Step(1799);
  EXPECT_EQ(FrontPopup(), "VideoLoadingPopup");
  // The closed answer has come by now, yet it has not closed the entry; that is left to the
  // time-out.
  EXPECT_TRUE(log->Contains("newsdk Call Back=====RewardAdClosed"));
  Step(2);
  Seconds(1);
  EXPECT_TRUE(FrontPopup().empty());
  EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), 0);
}

}  // namespace
