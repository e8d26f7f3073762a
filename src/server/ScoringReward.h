#pragma once
// One reward cell of the scoring challenge's tooltip: the reward's icon, "+" and the amount,
// and for a score booster its seconds.

#include "engine/core/Component.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "src/common/RewardType.h"

class scoringReward : public engine::Component {
  ENGINE_COMPONENT(scoringReward)

 public:
  engine::Ref<engine::ui::UISprite> Spr;
  engine::Ref<engine::ui::UILabel> Lab, ScorePlus;
  template <class A>
  void Fields(A& a) {
    a("Spr", Spr);
    a("Lab", Lab);
    a("ScorePlus", ScorePlus);
  }
  void FreshReward(RewardType type, int amount);
  // The icon of a reward kind; empty for a kind without one.
  static std::string IconOf(RewardType type);
};
