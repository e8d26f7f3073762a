#pragma once
// The timed power-ups that run beside whatever the runner does: coin magnet, shield and double
// score. Each is one long-lived modifier that the run's modifier list steps once a frame; its
// time comes from the run statistics' timer of its kind.

#include <memory>

#include "src/run/ICharacterAttachment.h"

struct ActiveProp;
namespace engine {
class Collider;
}

class CoinMagnet : public ICharacterAttachment {
 public:
  static CoinMagnet& Instance();

  float pullSpeed = 200;
  std::shared_ptr<ActiveProp> Powerup;
  bool IsActive = false;

  engine::Routine Begain() override;
  void Reset() override { Paused(false); }
  bool ShouldPauseInFlypack() const override { return false; }
  // The magnet trigger's entry handler: pulls a touched coin to the runner.
  void CoinTriggerHit(engine::Collider& other);
  // Ends the magnet's pull and look at once.
  void EndRending();
};

class Shield : public ICharacterAttachment {
 public:
  static Shield& Instance();

  bool isActive = false;
  std::shared_ptr<ActiveProp> powerup;
  int ShieldNum = 1;

  engine::Routine Begain() override;
  void Reset() override;
  bool ShouldPauseInFlypack() const override { return true; }
  // STOP spends one charge (the last one ends the shield); other values are stored.
  void Stop(StopFlag flag) override;
  StopFlag Stop() const override { return stop_; }
};

class DoubleScoreMultiplier : public ICharacterAttachment {
 public:
  static DoubleScoreMultiplier& Instance();

  std::shared_ptr<ActiveProp> Powerup;

  engine::Routine Begain() override;
  void Reset() override;
  bool ShouldPauseInFlypack() const override { return false; }
};
