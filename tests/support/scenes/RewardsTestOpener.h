#pragma once
// Opens the reward popups over the test screen of the scene "RewardsTest", to look at them on
// a real window. The flag --show (Single, Two, Three, VideoLoading, VideoCard, Redeem,
// Celebration) overrides the scene's choice; Redeem shows the redeem popup for a code worth coins
// and keys, Celebration a chest of coins being revealed.

#include <string>

#include "engine/core/Component.h"

class RewardsTestOpener : public engine::Component {
  ENGINE_COMPONENT(RewardsTestOpener)

 public:
  ENGINE_NESTED_ENUM(Show, int, Single, Two, Three, VideoLoading, VideoCard, Redeem,
                     Celebration)
  Show show = Show::Three;
  std::string screenName = "UITestScreen";
  float delay = 0.2f;

  template <class A>
  void Fields(A& a) {
    a("show", show);
    a("screenName", screenName);
    a("delay", delay);
  }
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Open();
};
