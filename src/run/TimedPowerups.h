#pragma once
// The timed power-ups as the run meets them. The pickups own them (src/pickups/PowerupModifiers.h)
// and RunHooks hands the run the world's instances; the run reads whether the shield is on at
// every contact and spends it on a hit, and borrows the coin magnet's trigger for the super
// sprint and ends the magnet's pull when a run starts.

#include "src/run/ICharacterAttachment.h"

namespace engine {
class Collider;
}

class RunShield : public ICharacterAttachment {
 public:
  bool isActive = false;
};

class RunCoinMagnet : public ICharacterAttachment {
 public:
  bool IsActive = false;

  // The magnet trigger's entry handler.
  virtual void CoinTriggerHit(engine::Collider& other) = 0;
  // Ends the magnet's pull and look at once.
  virtual void EndRending() = 0;
  // The magnet's look on the runner, on or off.
  virtual void PlayLook(bool active) = 0;
};
