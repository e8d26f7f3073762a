#pragma once
// The bound jump: a long arched leap started by the bound-jump pickup. The runner's height
// follows the arc 4t(1 - t) x height over a distance of run distance from where it took off:
// the arc of the bound-jump coins laid beside the pad (else jumpHeight over jumpDistance), so at
// any speed the runner meets them.
// Lane changes stay possible (unless a control trigger locks them); at the end of the arc the
// runner lands and runs on.

#include "engine/core/Event.h"
#include "src/run/CharacterState.h"

class BoundJump : public CharacterState {
  ENGINE_COMPONENT(BoundJump)

 public:
  static BoundJump* Instance();

  float jumpHeight = 70;
  float jumpDistance = 400;
  float characterChangeTrackLength = 30;
  // Set while the arc is flown; IsActive() also asks the run whether this is still the state.
  bool isActive = false;
  // This leap's arc, run distance at take-off and the runner's height there.
  float arcHeight = 70, arcDistance = 400;
  float startZ = 0, startY = 0;
  engine::Event<> OnStart, OnStop;

  template <class A>
  void Fields(A& a) {
    a("jumpHeight", jumpHeight);
    a("jumpDistance", jumpDistance);
    a("characterChangeTrackLength", characterChangeTrackLength);
  }

  // The runner's height above take-off at a run distance: 0 before take-off and after landing.
  float HeightAt(float z) const;
  // Starts a leap over this arc from running or a sprint; false (and nothing happens) in any
  // other state. Without an arc, the state's own jumpHeight and jumpDistance.
  static bool StartLeap(float height, float distance);
  static bool StartLeap();
  bool IsActive() const;

  engine::Routine Begin() override;
  void HandleSwipe(SwipeDir swipeDir) override;
  bool PauseActiveModifiers() const override { return true; }
  void Awake() override;
};
