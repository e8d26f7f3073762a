// The ad facade and its listener over a recording native side: which native calls go out, which
// answers become events and with which reward id, and the game-over interstitial.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "src/app/AdBridge.h"
#include "src/app/AdStrategy.h"
#include "src/app/OrbisSdk.h"
#include "src/app/OrbisSdkListener.h"
#include "src/profile/DateTime.h"
#include "src/ui/IngameScreen.h"
#include "tests/support/WorldFixture.h"

namespace orbis_sdk_test {
namespace {

using Names = std::vector<std::string>;
using T = OrbisSdk::AdEventType;

// Keeps the method names in call order and never answers by itself; a test plays the native side's
// reply through Answer.
struct RecordingActivity : AdBridge {
  void Call(const std::string& method) override { calls.push_back(method); }
  Names calls;
};

// One event as a subscriber received it. The defaulted comparison covers all three fields, which
// lets whole lists of events be compared at once.
struct Heard {
  T type;
  int id;
  std::string tag;
  bool operator==(const Heard&) const = default;
};

// Both directions are watched: calls going out land in activity, and answers coming in pass
// through the listener object and the event into heard. A test can therefore tell a missing native
// call from a missing event.
class OrbisSdkTest : public testing_support::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    activity = std::make_shared<RecordingActivity>();
    // Must come before Init: the listener fetches the activity when it is made, and one installed
    // later would not be the one it holds.
    AdBridge::Install(activity);
    OrbisSdk::Instance().Init();
    events.Subscribe([this](T type, int id, const std::string& tag) {
      heard.push_back({type, id, tag});
    });
  }
  void TearDown() override {
    // The handler writes into this fixture, so it is detached before the world is taken down.
    events.Unsubscribe();
    WorldFixture::TearDown();
  }
  // The native side answers as it does on a device: a message to the listener object.
  void Answer(const std::string& text) {
    // Found by name, so renaming the listener object breaks the path that the answers take.
    engine::GameObject* go = engine::GameObject::Find("OrbisSdkListener");
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(go);
    EXPECT_TRUE(go->SendMessage("AdCallBack", text));
  }
  OrbisSdk& Sdk() { return OrbisSdk::Instance(); }

  std::shared_ptr<RecordingActivity> activity;
  AdEventSubscription events;
  std::vector<Heard> heard;
};

TEST_F(OrbisSdkTest, HasRewardAdLoadsUntilTheFirstLoadedAnswerAndNeverAgain) {
  EXPECT_FALSE(Sdk().HasRewardAd());
  // Asking again before a loaded answer sends another load request, hence two calls in the list
  // below.
  EXPECT_FALSE(Sdk().HasRewardAd());
  EXPECT_EQ(activity->calls, (Names{"LoadRewardAd", "LoadRewardAd"}));
  // Sets the current id to 12, which the loaded answer then carries although it is not an answer
  // to this request.
  Sdk().ShowRewardAd(12);
  Answer("RewardAdLoaded");
  EXPECT_EQ(heard, (std::vector<Heard>{{T::RewardAdLoaded, 12, ""}}));
  // Emptied so that the final check proves the later HasRewardAd calls sent no further load: the
  // single show is all that remains.
  activity->calls.clear();
  EXPECT_TRUE(Sdk().HasRewardAd());
  // Videos shown since do not clear it: the native side decides what is really ready.
  Sdk().ShowRewardAd(4);
  Answer("RewardAdShowFinished");
  Answer("RewardAdClosed");
  EXPECT_TRUE(Sdk().HasRewardAd());
  EXPECT_EQ(activity->calls, (Names{"ShowRewardAD"}));
}

// An answer names no request, so the facade's current id decides who pays. Each handler compares
// that id with its own and ignores the rest.
TEST_F(OrbisSdkTest, TheFinishedAnswerCarriesTheLatestRequestsIdAndOnlyItsHandlerPays) {
  int doubled = 0, spun = 0, videoBox = 0;
  // Copies the id but refers to the counter. The counters are declared before the subscriptions,
  // so they outlive the handlers that write to them.
  auto pay = [](int own, int& counter) {
    return [own, &counter](T type, int id, const std::string&) {
      if (type == T::RewardAdShowFinished && id == own) ++counter;
    };
  };
  AdEventSubscription doubleCoins, wheel, box;
  doubleCoins.Subscribe(pay(4, doubled));
  wheel.Subscribe(pay(7, spun));
  box.Subscribe(pay(0, videoBox));

  // Before any request the answer carries id 0, which the video box acts on.
  Answer("RewardAdShowFinished");
  EXPECT_EQ(videoBox, 1);
  EXPECT_TRUE(log->Contains("newsdk OrbisSdk.Instance.RewardCurID=====0"));

  // Two requests without an answer between them: 7 replaces 4, so the one answer pays the wheel
  // and the request with id 4 gets nothing.
  Sdk().ShowRewardAd(4);
  Sdk().ShowRewardAd(7);
  Answer("RewardAdShowFinished");
  EXPECT_EQ(doubled, 0);
  EXPECT_EQ(spun, 1);
  EXPECT_EQ(heard.back(), (Heard{T::RewardAdShowFinished, 7, ""}));
  EXPECT_TRUE(log->Contains("newsdk Call Back=====RewardAdShowFinished"));
  EXPECT_TRUE(log->Contains("newsdk OrbisSdk.Instance.RewardCurID=====7"));
  // The id is not reset by an answer.
  Answer("RewardAdShowFinished");
  EXPECT_EQ(spun, 2);
  // Three answers arrived but just the two requests went out, so an answer causes no native call.
  EXPECT_EQ(activity->calls, (Names{"ShowRewardAD", "ShowRewardAD"}));
}

TEST_F(OrbisSdkTest, OnlyTheExactAnswerTextsRaiseEvents) {
  // Gives the current id a value other than 0, so the first row shows that AdLoaded carries 0 and
  // not the id of the reward request.
  Sdk().ShowRewardAd(5);
  // Letter case and a trailing space both count: "rewardadshowfinished" and "RewardAdShowFinished
  // " raise nothing. The two reward texts for open and closed are also silent.
  struct Case {
    const char* text;
    std::vector<Heard> raised;
  } cases[] = {
      {"AdLoaded", {{T::AdLoaded, 0, ""}}},
      {"AdClosed", {}},
      {"RewardAdClosed", {}},
      {"RewardAdOpen", {}},
      {"rewardadshowfinished", {}},
      {"RewardAdShowFinished ", {}},
      {"", {}},
      {"Garbage\x01text", {}},
  };
  for (const auto& c : cases) {
    heard.clear();
    log->Clear();
    Answer(c.text);
    EXPECT_EQ(heard, c.raised) << c.text;
    // The text is logged whether or not it raises an event, so an unknown answer still leaves a
    // trace.
    EXPECT_TRUE(log->Contains(std::string("newsdk Call Back=====") + c.text)) << c.text;
    EXPECT_FALSE(Sdk().RewardVideoIsLoaded) << c.text;
  }
}

TEST_F(OrbisSdkTest, AFeatureEnabledTwiceHearsEachAnswerOnce) {
  int calls = 0;
  {
    AdEventSubscription feature;
    auto handler = [&](T, int, const std::string&) { ++calls; };
    feature.Subscribe(handler);
    // The second Subscribe replaces the first; if both stayed, one answer would count twice.
    feature.Subscribe(handler);  // enabled again without a disable
    Answer("AdLoaded");
    EXPECT_EQ(calls, 1);
    feature.Unsubscribe();
    Answer("AdLoaded");
    EXPECT_EQ(calls, 1);
    // Subscribed again on purpose, so that the end of the block has a live handler to remove.
    feature.Subscribe(handler);
  }  // gone with its owner
  Answer("AdLoaded");
  EXPECT_EQ(calls, 1);
}

TEST_F(OrbisSdkTest, ThereIsOneListenerKeptAcrossSceneLoads) {
  OrbisSdkListener* first = OrbisSdkListener::Instance();
  // SetUp already called Init; a second call must find the existing listener and make no other.
  OrbisSdk::Instance().Init();
  EXPECT_EQ(OrbisSdkListener::Instance(), first);
  EXPECT_EQ(engine::FindObjectsOfType<OrbisSdkListener>().size(), 1u);
  EXPECT_EQ(first->gameObject()->GetScene(), world->PersistentScene());
  EXPECT_EQ(Sdk().JO, activity) << "fetched when the listener was made";
}

TEST_F(OrbisSdkTest, WithoutAnActivityEveryNativeCallOnlyLogs) {
  // A fresh world whose device has no native side.
  world.reset();
  // The old world is destroyed before this one is built, so the two never exist together.
  world = std::make_unique<engine::World>();
  // Installed before Init, so the new listener fetches a null activity.
  AdBridge::Install(nullptr);
  EXPECT_FALSE(OrbisSdk::Instance().HasRewardAd()) << "before the listener exists";
  OrbisSdk::Instance().Init();
  auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdStrategy>();
  // Drops what was logged so far, so the three errors below belong to the three calls that follow:
  // the interstitial, the show and the load.
  log->Clear();
  ads->ShowGameOverFullAd();
  OrbisSdk::Instance().ShowRewardAd(3);
  EXPECT_FALSE(OrbisSdk::Instance().HasRewardAd());
  EXPECT_EQ(log->Count("jo is  null!"), 3);
  EXPECT_EQ(log->Errors(), 3);
  // The id is recorded even though the native call could not go out.
  EXPECT_EQ(OrbisSdk::Instance().RewardCurID, 3);
}

TEST_F(OrbisSdkTest, EveryGameOverAsksForOneInterstitialWithoutPacing) {
  EXPECT_EQ(AdStrategy::Instance(), nullptr);
  EXPECT_TRUE(log->Contains("Could not find object of type AdStrategy"));
  engine::GameObject::Create("Ads")->AddComponent<AdStrategy>();
  ASSERT_TRUE(AdStrategy::Instance());
  // The gaps add up from here: 23:59:50, 23:59:51, 00:00:11 on the next day, 01:01:11, then one
  // day and thirty days more. That would expose a limit per day or a minimum interval.
  Clock::SetFixed(DateTime::FromCivil(2026, 3, 4, 23, 59, 50), 60);
  // Back to back, over local and UTC midnight and days apart: one request each time.
  const TimeSpan gaps[] = {TimeSpan::FromSeconds(0),  TimeSpan::FromSeconds(1),
                           TimeSpan::FromSeconds(20), TimeSpan::FromMinutes(61),
                           TimeSpan::FromDays(1),     TimeSpan::FromDays(30)};
  int gameOvers = 0;
  for (const TimeSpan& gap : gaps) {
    Clock::Advance(gap);
    for (int i = 0; i < 3; ++i) {
      AdStrategy::Instance()->ShowGameOverFullAd();
      ++gameOvers;
    }
    Step(1);
  }
  // The fixed clock is shared state and would otherwise carry over into later tests.
  Clock::UseSystem();
  // Six gaps with three game-overs each make 18 requests. The parentheses build a list of that
  // many equal names.
  EXPECT_EQ(activity->calls, Names(gameOvers, "ShowInterAD"));
}

TEST_F(OrbisSdkTest, TheBannerIsTheInRunScreensStripAndTheOtherRulesDoNothing) {
  auto* ads = engine::GameObject::Create("Ads")->AddComponent<AdStrategy>();
  ads->ShowBanner();  // no in-run screen: nothing to switch, nothing breaks
  auto* screenObject = engine::GameObject::Create("IngameUI");
  auto* strip = engine::GameObject::Create("Bottom_Banner", screenObject->transform());
  // Starts hidden, so that the check after ShowBanner sees a real change.
  strip->SetActive(false);
  auto* screen = screenObject->AddComponent<IngameScreen>();
  screen->Bottom_Banner = strip;
  ASSERT_EQ(IngameScreen::Instance(), screen);
  ads->ShowBanner();
  EXPECT_TRUE(strip->ActiveSelf());
  ads->CloseBanner();
  EXPECT_FALSE(strip->ActiveSelf());
  ads->ADDchangescreenaddnum();
  ads->Revive();
  ads->ResetRevive();
  ads->ShowNativeAd("native", "helmetpopup", false);
  ads->CloseNativeAd();
  EXPECT_TRUE(ads->onResumeAd());
  // Covers the banner too: showing and closing it switches the strip without a native call.
  EXPECT_TRUE(activity->calls.empty());
}

TEST_F(OrbisSdkTest, RateOpensTheStorePageOfThisApplication) {
  Sdk().Rate();
  EXPECT_TRUE(log->Contains("market://details?id=" + engine::Application::Identifier()));
  EXPECT_TRUE(activity->calls.empty());
}

TEST_F(OrbisSdkTest, AnalyticsReachTheSinkAndNothingElse) {
  // The list is static and outlives a test, so it is emptied before its size is checked.
  OrbisSdk::SentStatistics().clear();
  OrbisSdk::Statistics("", "", "Get_coins_run", 0, 120);
  OrbisSdk::TrackEvent("gt_end_play", "default,default");
  OrbisSdk::Track("Constants.ACTION_LEVEL_END", "0", "0");
  OrbisSdk::FisrtStatic("Guide_Skill_Equip");
  ASSERT_EQ(OrbisSdk::SentStatistics().size(), 1u);
  EXPECT_EQ(OrbisSdk::SentStatistics()[0].e, 120);
  const auto& sent = OrbisSdk::SentAnalytics();
  ASSERT_EQ(sent.size(), 3u);
  // Joined into one string to check three fields at once. Track's two values arrive as a single
  // comma-separated parameter text, "0,0".
  EXPECT_EQ(sent[0].op + ":" + sent[0].name + ":" + sent[0].parameters,
            "TrackEvent:gt_end_play:default,default");
  EXPECT_EQ(sent[1].op + ":" + sent[1].name + ":" + sent[1].parameters,
            "Track:Constants.ACTION_LEVEL_END:0,0");
  EXPECT_EQ(sent[2].op + ":" + sent[2].name, "FisrtStatic:Guide_Skill_Equip");
  // One debug entry for each of the four calls above.
  EXPECT_EQ(log->Count(engine::LogLevel::Debug), 4);
  EXPECT_EQ(log->Errors() + log->Warnings(), 0);
  EXPECT_TRUE(activity->calls.empty());
  // A long session does not keep every event.
  for (int i = 0; i < 5000; ++i) OrbisSdk::Statistics("", "", "tick", 0, i);
  EXPECT_LE(OrbisSdk::SentStatistics().size(), 1000u);
  // The newest event survives the limit: after 5001 events at most 1000 remain, and the last still
  // holds 4999.
  EXPECT_EQ(OrbisSdk::SentStatistics().back().e, 4999);
}

}  // namespace
}  // namespace orbis_sdk_test
