#pragma once
// The rotating list of rewards given after an app update, shown two at a time by the update
// popup, and the payout of one of them. A component of the menu scene; its list is set in the
// scene (the template "Prefabs/UpdateRewardManager" holds ours).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

ENGINE_ENUM(UpdateRewardType, int, Coins, Keys, HeadSprint, ScoreBooster, Helmet, Chest, Token,
            Notset)

struct UpdateReward {
  UpdateRewardType rewardType = UpdateRewardType::Coins;
  int number = 0;
  std::string description;
  std::string icon;
  engine::Color color{1, 1, 1, 1};

  template <class A>
  void Fields(A& a) {
    a("rewardType", rewardType);
    a("number", number);
    a("description", description);
    a("icon", icon);
    a("color", color);
  }
};

class UpdateRewardManager : public engine::Component {
  ENGINE_COMPONENT(UpdateRewardManager)

 public:
  std::vector<UpdateReward> updateRewards;

  template <class A>
  void Fields(A& a) {
    a("updateRewards", updateRewards);
  }

  // The scene's one manager, found on first use and kept while it lives; null without one.
  static UpdateRewardManager* Instance();

  // The pair shown from the profile's updateRewardIndex (wrapping) and the index of the second,
  // which a claim stores as the next start. With no rewards both are null, nothing is offered,
  // and the profile's index comes back unchanged.
  int GetUpdateRewardInfo(const UpdateReward*& one, const UpdateReward*& two) const;
  // Pays number x multiple of the reward's kind; nothing for an absent reward or a kind above
  // Token.
  static void GetReward(const UpdateReward* reward, int multiple);
};
