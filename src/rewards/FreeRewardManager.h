#pragma once
// The grant-and-show reward service. This is its least working form: the daily award is kept
// and its callback run at once, as if the player collected it; the service proper (with its
// popup and the crediting on claim) replaces it.

#include <functional>
#include <optional>
#include <string>

#include "src/profile/DailyLandingAwards.h"

class FreeRewardManager {
 public:
  static FreeRewardManager& Instance();
  void SetDailyLandingAward(const DailyLandingAward& award, const std::string& method,
                            std::function<void()> callback);

  std::optional<DailyLandingAward> lastDailyAward;
  std::string lastMethod;
};
