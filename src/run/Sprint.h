#pragma once
// The speed burst: the sprint power-up and the Sprint skill, the head start (the same state with
// headStart set) and the rest of a sprint a wall run interrupted. The runner runs at double level
// speed (a head start at the upgrade's head-start speed) with the character controller off and a
// wider view, cools down for two seconds to the level speed and returns to running.

#include <memory>

#include "engine/core/Event.h"
#include "src/common/PropType.h"
#include "src/run/CharacterState.h"

struct ActiveProp;

class Sprint : public CharacterState {
  ENGINE_COMPONENT(Sprint)

 public:
  static Sprint* Instance();
  // Raised for lane-change swipes in the sprint (the tutorial listens).
  static engine::Event<SwipeDir>& OnSwipeEvent();

  float FOV = 10;
  float fovTransition = 1;
  float coldDown = 2;
  float speedup = 2;
  bool headStart = false;
  float characterChangeTrackLength = 60;
  bool isActive = false;
  PropType powerType = PropType::sprint;
  std::shared_ptr<ActiveProp> Powerup;
  engine::Event<> OnSprintStart, OnSprintEnd;
  bool inColding = false;
  float havetime = 0;
  bool IsendwalkSprint = false;

  template <class A>
  void Fields(A& a) {
    a("FOV", FOV);
    a("fovTransition", fovTransition);
    a("coldDown", coldDown);
    a("speedup", speedup);
    a("characterChangeTrackLength", characterChangeTrackLength);
  }

  bool IsSprintPause() const;

  engine::Routine Begin() override;
  void HandleSwipe(SwipeDir swipeDir) override;
  void HandleLean(float offset) override;
  void SetCoinMagnetStart();
  void SetCoinMagnetEnd();
  void SetFOV();
  void RevertFOV();
  // The end of a sprint that another state replaced: everything but the return to running and
  // the controller switch.
  void EndReplaced();

  void Awake() override;

 private:
  void EndSteps();
};
