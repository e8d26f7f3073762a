#pragma once
// Base of the runner's movement states. A state's Begin routine is never run by the engine: the
// run controller steps the current one by hand, one step a frame, so a state change takes
// effect from the next frame.

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "src/common/RunTypes.h"

class CharacterState : public engine::Component {
  ENGINE_COMPONENT(CharacterState)

 public:
  virtual engine::Routine Begin();
  virtual void HandleCriticalHit(DieType dieType) {}
  virtual void HandleDoubleTap() {}
  virtual void HandleLean(float offset) {}
  virtual void HandleSwipe(SwipeDir swipeDir) {}
  virtual bool PauseActiveModifiers() const { return false; }
};
