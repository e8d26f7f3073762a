#pragma once
// The leaderboard's small best-score and level widget: the best score follows the weekly score
// records' changes and the level follows the profile while the widget is on.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/UILabel.h"
#include "src/ui/GameOverWidgets.h"

class RankHelper : public engine::Component {
  ENGINE_COMPONENT(RankHelper)

 public:
  engine::Ref<engine::ui::UILabel> scoreLbl;
  engine::Ref<NumberSprite> scoreMultiplier;
  template <class A>
  void Fields(A& a) {
    a("scoreLbl", scoreLbl);
    a("scoreMultiplier", scoreMultiplier);
  }

  void OnEnable() override;
  void OnDisable() override;
  void RefreshScore();
  void RefreshLevel();

 private:
  engine::Event<>::Id levelListener = 0;
};
