#pragma once
// Shows the game-over screen (or the save-me popup) for a made-up run in the scene
// "GameOverTest", to look at them on a real window. The flag --show (Result, Claimed, SaveMe)
// overrides the scene's choice; Claimed takes the coins once the offer is up.

#include "engine/core/Component.h"

class GameOverTestOpener : public engine::Component {
  ENGINE_COMPONENT(GameOverTestOpener)

 public:
  ENGINE_NESTED_ENUM(Show, int, Result, Claimed, SaveMe)
  Show show = Show::Result;
  int score = 18420;
  int coins = 236;
  int best = 12000;

  template <class A>
  void Fields(A& a) {
    a("show", show);
    a("score", score);
    a("coins", coins);
    a("best", best);
  }
  void Awake() override;
  void Start() override;

 private:
  engine::Routine ClaimWhenOffered();
};
