#pragma once
// The flight of the flypack: rises above the track, flies a distance worth the power-up's time
// at twice the level speed over flight pieces laid below, leaves a coin trail at flight height
// and lands back into running. The timed power-ups that pause in a flight stand still meanwhile,
// and the runner cannot die.

#include <memory>

#include "engine/core/Event.h"
#include "src/pickups/PropType.h"
#include "src/run/CharacterState.h"

struct ActiveProp;

class Flypack : public CharacterState {
  ENGINE_COMPONENT(Flypack)

 public:
  static Flypack* Instance();

  bool isActive = false;
  float speedup = 2;
  float flyHeight = 95;
  float hitCeilingZPosition = 10;
  float coinOffset = 200;
  float flyAheadDuration = 1.5f;
  float stopBeforeLandingChunkDistance = 50;
  float characterChangeTrackLength = 60;
  PropType powerType = PropType::flypack;
  std::shared_ptr<ActiveProp> Powerup;
  float trasitionTime = 1;
  float flyingDuration = 0;
  float flypackSpeed = 0;
  float flyAheadDistance = 0;
  float flypackDistance = 0;
  float extendedFlyDuration = 0;
  float startTime = 0;
  bool deactivateTurboHeadstart = false;
  float currentHeadstartTime = 0;
  engine::Event<> OnStart, OnStop, OnHidTurboHeadstartButtons, OnDeactivateTurboHeadstart;

  template <class A>
  void Fields(A& a) {
    a("speedup", speedup);
    a("flyHeight", flyHeight);
    a("hitCeilingZPosition", hitCeilingZPosition);
    a("coinOffset", coinOffset);
    a("flyAheadDuration", flyAheadDuration);
    a("stopBeforeLandingChunkDistance", stopBeforeLandingChunkDistance);
    a("characterChangeTrackLength", characterChangeTrackLength);
    a("trasitionTime", trasitionTime);
  }

  engine::Routine Begin() override;
  void HandleSwipe(SwipeDir swipeDir) override;
  bool PauseActiveModifiers() const override { return true; }
  void ResetDistance();
  void NotifyOnStart() { OnStart(); }
  void NotifyOnStop() { OnStop(); }
  void RevertFOV();

  void Awake() override;

 private:
  engine::Routine FovTween(float start, float end, float duration);
};
