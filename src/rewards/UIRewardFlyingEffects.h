#pragma once
// One fly-in effect per reward kind (score booster, shield, coin, key, head start, double
// score), found among the loaded scenes.

#include <functional>

#include "engine/core/Component.h"
#include "src/rewards/FlyEffect.h"

class UIRewardFlyingEffects : public engine::Component {
  ENGINE_COMPONENT(UIRewardFlyingEffects)

 public:
  engine::Ref<FlyEffect> scorebooster, turtleShell, coin, key, headSprint, twoPole;

  template <class A>
  void Fields(A& a) {
    a("scorebooster", scorebooster);
    a("turtleShell", turtleShell);
    a("coin", coin);
    a("key", key);
    a("headSprint", headSprint);
    a("twoPole", twoPole);
  }

  static UIRewardFlyingEffects* Instance();
  void Awake() override;

  using Action = std::function<void()>;
  void ScoreBooster(engine::Vector2 s, engine::Vector2 e, float d, Action a) { Fly(scorebooster, s, e, d, a); }
  void TurtleShell(engine::Vector2 s, engine::Vector2 e, float d, Action a) { Fly(turtleShell, s, e, d, a); }
  void Coin(engine::Vector2 s, engine::Vector2 e, float d, Action a) { Fly(coin, s, e, d, a); }
  void Key(engine::Vector2 s, engine::Vector2 e, float d, Action a) { Fly(key, s, e, d, a); }
  void HeadSprint(engine::Vector2 s, engine::Vector2 e, float d, Action a) { Fly(headSprint, s, e, d, a); }
  void TwoPole(engine::Vector2 s, engine::Vector2 e, float d, Action a) { Fly(twoPole, s, e, d, a); }

 private:
  // A missing effect calls the action at once.
  static void Fly(const engine::Ref<FlyEffect>& fx, engine::Vector2 s, engine::Vector2 e, float d,
                  Action a);
};
