#pragma once
// A coin on the track, worth 1, or 2 when it turns out double. Coins come from the coin pool;
// each activation decides single or double anew, doubles only once the runner is past the
// distance of the CoinIntensive upgrade.

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "src/pickups/IPickup.h"

class Character;
class GameStats;

class Coin : public IPickup {
  ENGINE_COMPONENT(Coin)

 public:
  engine::Ref<engine::GameObject> coin, doubleCoin;
  engine::Ref<engine::Renderer> coinglow, doublecoinglow;
  bool isDouble = false;
  engine::Vector3 initialGlowPosition, initialPivotPosition;
  engine::Ref<engine::Transform> pivot;

  template <class A>
  void Fields(A& a) {
    IPickup::Fields(a);
    a("coin", coin);
    a("doubleCoin", doubleCoin);
    a("coinglow", coinglow);
    a("doublecoinglow", doublecoinglow);
  }

  void Awake() override;
  void OnActivate() override;
  // Counts the coin into the run's statistics, then sound and sparkle. Coins never roll the
  // pickup skills and keep their collider on.
  void NotifyPickup(PickupParticles* pickupParticles) override;

  // The doubling rule, with the draw a whole number from 0 to 99.
  void SetCoin(int draw);
  // The coins' own draws, so that laying coins leaves the track's random sequence alone.
  static engine::RandomSource& Draw();

 private:
  engine::Ref<Character> character_;
};
