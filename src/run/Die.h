#pragma once
// The death state: the dead runner settles, the save-me popup is queued, and once the revive is
// refused or times out the run is handed to the game-over screen and the stage returns to the
// menu. A revive ends the state earlier (the run controller changes to running).

#include "src/run/CharacterState.h"

class Die : public CharacterState {
  ENGINE_COMPONENT(Die)

 public:
  static Die* Instance();

  float waitTimeBeforeScreen = 3;
  bool skipRevive = false;

  template <class A>
  void Fields(A& a) {
    a("waitTimeBeforeScreen", waitTimeBeforeScreen);
  }

  // Whatever value is given, the revive is skipped.
  void SkipRevive(bool) { skipRevive = true; }
  engine::Routine Begin() override;
  bool PauseActiveModifiers() const override { return true; }
  engine::Routine DelayGameOverScreen();

  void Awake() override;
};
