#pragma once
// The ad and analytics facade. Ads are the native side's business: the facade calls three
// methods of the current activity ("ShowInterAD", "LoadRewardAd", "ShowRewardAD") and the
// native side answers later, by name, to OrbisSdkListener, which raises OnAdEvent. A rewarded
// video pays through the reward id of the latest ShowRewardAd, which the facade echoes in the
// "finished" event. Analytics go to a sink that only logs at debug level.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Enum.h"

class AdBridge;

class OrbisSdk {
 public:
  // The native answers; the names are the answer texts.
  ENGINE_NESTED_ENUM(AdEventType, int, AdLoaded, AdClosed, RewardAdLoaded, RewardAdClosed,
                     RewardAdShowFinished, RewardAdOpen)

  // The one facade of the app (one per world), made on first use.
  static OrbisSdk& Instance();

  // Set by the first "RewardAdLoaded" and never cleared: whether a video is really ready is
  // the native side's call.
  bool RewardVideoIsLoaded = false;
  // Reward id of the latest rewarded-video request.
  int RewardCurID = 0;
  // The current activity, fetched when the listener is created; null before.
  std::shared_ptr<AdBridge> JO;
  // Rate opens this address followed by the application identifier.
  std::string storePageAddress = "market://details?id=";

  // Makes sure the listener exists (and with it the activity handle).
  void Init();
  // Asks for an interstitial; callers pass an empty tag.
  void ShowAd(const std::string& tag);
  // True at once once a video was reported loaded; otherwise asks for a load and answers the
  // flag, which the load's answer can only set later.
  bool HasRewardAd();
  void ShowRewardAd(int rewardId);
  void Rate();
  // Banners are drawn by the in-run screen itself; these do nothing.
  void ShowBanner(bool IsTop);
  void CloseBanner();
  // Application hooks of the listener; they do nothing.
  void OnPause() {}
  void OnResume() {}
  void OnStop() {}
  void OnDestroy() {}
  void OnExit() {}

  // Analytics. c is the event name, e a count or amount (1 when only the occurrence matters).
  static void Statistics(const std::string& a, const std::string& b, const std::string& c, int d,
                         int e);
  static void TrackEvent(const std::string& name, const std::string& parameters);
  static void Track(const std::string& action, const std::string& parameter1,
                    const std::string& parameter2);
  static void FisrtStatic(const std::string& name);

  // What reached the sink, newest last (the oldest are dropped past a thousand); for tests.
  struct StatisticsCall {
    std::string a, b, c;
    int d = 0, e = 0;
  };
  struct AnalyticsCall {
    std::string op;  // "TrackEvent", "Track" or "FisrtStatic"
    std::string name;
    std::string parameters;  // Track: both parameters joined by ","
  };
  static std::vector<StatisticsCall>& SentStatistics();
  static std::vector<AnalyticsCall>& SentAnalytics();

 private:
  void CallNative(const std::string& method);
};
