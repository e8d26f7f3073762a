#pragma once
// The desktop's stand-in for the native ad side. It answers the three activity calls the way
// the native side would, by sending answer texts to "OrbisSdkListener"."AdCallBack", and only
// ever after a request:
//   "LoadRewardAd"  -> "RewardAdLoaded" a moment later
//   "ShowRewardAD"  -> a full-screen card counting down 3, 2, 1 in real time:
//                      "RewardAdOpen", then "RewardAdShowFinished" and "RewardAdClosed"
//   "ShowInterAD"   -> the card for about a second, then "AdClosed"
// With no video (the flag --no-video, or the stored preference "DesktopNoVideo" set to 1) a
// load is never answered and a show answers only "RewardAdClosed". Game time stands still
// while the card covers the game, as it would behind a real video.

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "src/app/AdBridge.h"

class DesktopVideoCard : public engine::Component {
  ENGINE_COMPONENT(DesktopVideoCard)

 public:
  engine::Ref<engine::GameObject> view;  // camera and UI of the card; shown while it plays
  engine::Ref<engine::ui::UILabel> titleLabel;
  engine::Ref<engine::ui::UILabel> countLabel;
  engine::Ref<engine::ui::UILabel> captionLabel;
  std::string rewardedTitle = "Rewarded video";
  std::string rewardedCaption = "Your reward arrives when the video ends.";
  std::string interstitialTitle = "Advertisement";
  std::string interstitialCaption = "The game goes on in a moment.";
  int countdownFrom = 3;  // whole seconds
  float interstitialSeconds = 1;
  float loadSeconds = 0.5f;

  template <class A>
  void Fields(A& a) {
    a("view", view);
    a("titleLabel", titleLabel);
    a("countLabel", countLabel);
    a("captionLabel", captionLabel);
    a("rewardedTitle", rewardedTitle);
    a("rewardedCaption", rewardedCaption);
    a("interstitialTitle", interstitialTitle);
    a("interstitialCaption", interstitialCaption);
    a("countdownFrom", countdownFrom);
    a("interstitialSeconds", interstitialSeconds);
    a("loadSeconds", loadSeconds);
  }

  void Awake() override;

  // True while a video or an interstitial is on the screen.
  bool Playing() const { return playing_; }
  void Load(bool videoAvailable);
  void ShowRewarded(bool videoAvailable);
  void ShowInterstitial();

 private:
  engine::Routine LoadRoutine();
  engine::Routine RewardedRoutine();
  engine::Routine InterstitialRoutine();
  engine::Routine NoVideoRoutine();
  void Cover(bool on, const std::string& title, const std::string& caption);
  void Answer(const std::string& text);

  bool playing_ = false;
  bool loadPending_ = false;
  float scaleBefore_ = 1;
};

class DesktopAdBridge : public AdBridge {
 public:
  static constexpr const char* kNoVideoPref = "DesktopNoVideo";
  static constexpr const char* kNoVideoFlag = "--no-video";
  // Template of the card, kept across scene loads once made.
  static constexpr const char* kCardTemplate = "Prefabs/popups/DesktopVideoCard";

  // False with --no-video or the stored preference set to 1; read at each request.
  static bool VideoAvailable();

  void Call(const std::string& method) override;
  // The card, made on first use (a bare one when the template is missing).
  DesktopVideoCard* Card();

 private:
  engine::Ref<DesktopVideoCard> card_;
};
