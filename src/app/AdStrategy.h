#pragma once
// The ad rules, called by screens and the run at fixed moments. Only two do anything: the
// interstitial at every game over (no pacing by count, day or time, and no check whether one
// is loaded) and the banner switch. The other hooks keep their call sites and do nothing.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class AdStrategy : public engine::Component {
  ENGINE_COMPONENT(AdStrategy)

 public:
  // The component of the loaded scenes, found on first use and kept; null (with a warning)
  // while there is none.
  static AdStrategy* Instance();

  // At every game over that is not saved, just before the game-over screen.
  void ShowGameOverFullAd();
  // The in-run screen's banner strip on or off.
  void ShowBanner();
  void CloseBanner();

  void ADDchangescreenaddnum() {}
  void Revive() {}
  void ResetRevive() {}
  void ShowNativeAd(const std::string& /*event1*/, const std::string& /*event2*/,
                    bool /*isRaceGameover*/) {}
  void CloseNativeAd() {}
  void OnChangedScreen(const std::string& /*screenName*/) {}
  void ShowStart20Ad() {}
  void SetChangeScreenAd() {}
  void ShowPasslevelAd() {}
  void ShowDeliciousIconAd() {}
  void CloseDeliciousIconAd() {}
  void OnFreeReward() {}
  bool onResumeAd() { return true; }

  // The banner strip on (true) or off, told to the in-run screen that shows it. One per world.
  static engine::Event<bool>& BannerChanged();
};
