#pragma once
// The timed power-ups that run beside whatever the runner does: coin magnet, shield and double
// score. Each is one long-lived modifier that the run's modifier list steps once a frame; its
// time comes from the run statistics' timer of its kind. The run meets the shield and the magnet
// as the run's own RunShield and RunCoinMagnet (src/run/TimedPowerups.h).

#include <memory>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "src/run/ICharacterAttachment.h"
#include "src/run/TimedPowerups.h"

struct ActiveProp;
class IPickup;
namespace engine {
class Collider;
class Transform;
}  // namespace engine

// What the runner shows of the power-ups: the magnet and double-score effects, the shield
// bubble with its tint, and the breaks of the shield. The runner's rendering effects draw from
// it; tests read it. One per world.
struct PowerupLook {
  static PowerupLook& Instance();
  bool magnet = false;
  bool doubleScore = false;
  bool shield = false;
  bool gold = false;
  int shieldCrashes = 0;

  void PlayMagent(bool active);
  void PlayDoubleScore(bool active);
  void PlayShield();
  void DisplayShield();
  void PlayShieldCrash();
  void SetDun(bool isGold);
};

class CoinMagnet : public RunCoinMagnet {
 public:
  static CoinMagnet& Instance();

  float pullSpeed = 200;
  std::shared_ptr<ActiveProp> Powerup;

  engine::Routine Begain() override;
  void Reset() override { Paused(false); }
  bool ShouldPauseInFlypack() const override { return false; }
  // The magnet trigger's entry handler: a touched coin is pulled to the runner's feet once and
  // collected when it arrives.
  void CoinTriggerHit(engine::Collider& other) override;
  // Ends the magnet's pull and look at once.
  void EndRending() override;
  // PowerupLook's magnet.
  void PlayLook(bool active) override;
  // Seconds a pull from `distance` units away takes at the current game speed.
  float PullTime(float distance) const;

 private:
  static engine::Routine Pull(engine::Ref<engine::Transform> coin, engine::Ref<IPickup> pickup,
                              float duration);
};

class Shield : public RunShield {
 public:
  static Shield& Instance();

  std::shared_ptr<ActiveProp> powerup;
  int ShieldNum = 1;

  engine::Routine Begain() override;
  void Reset() override;
  bool ShouldPauseInFlypack() const override { return true; }
  // A hit: STOP spends a charge (see the hit table in the source); other values are stored.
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
