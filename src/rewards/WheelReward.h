#pragma once
// A prize slot of the lottery wheel, filled in the wheel popup's scene data.

#include <string>

#include "engine/core/Enum.h"

ENGINE_ENUM(WheelRewardType, int, Coin, Key, Scorebooster, Headstart, Symbol, SEB, MEB, LEB,
            Symboleva)

struct WheelReward {
  WheelRewardType type = WheelRewardType::Coin;
  std::string icon;
  int count = 0;
  float probability = 0;  // draw weight; weights are summed, not normalised

  template <class A>
  void Fields(A& a) {
    a("type", type);
    a("icon", icon);
    a("count", count);
    a("probability", probability);
  }
};
