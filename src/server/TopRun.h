#pragma once
// One entry of a weekly board and its public profile.

#include <optional>
#include <string>

struct TopRun {
  std::string userId;  // for a preset rival, also the name shown
  int highestScore = 0;
  int rank = -1;

  template <class A>
  void Fields(A& a) {
    a("userId", userId);
    a("highestScore", highestScore);
    a("rank", rank);
  }
};

struct TopRunInfo {
  std::string playerName = "----";
  std::string facebookName = "----";
  std::string countryCode = "NotSet";
  std::string isVip = "no";
  std::string playerLevel = "1";
  std::optional<std::string> pictureUrl;
};
