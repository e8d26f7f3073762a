#pragma once
// A log that slides along its parent's z axis: it waits until the runner is triggerDistance
// before its placed position (measured on the log's own forward axis), accelerates at a until
// the runner reaches that position, keeps its speed until the runner is backDistance past it,
// and then stands still. Under a parent turned across the track it rolls over the lanes.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "src/track/BaseO.h"

class MovingWood : public BaseO {
  ENGINE_COMPONENT(MovingWood)

 public:
  bool isPaused = false;
  engine::Vector3 OldPos;
  float triggerDistance = 0, startDistance = 0, backDistance = 0;
  float a = 32;
  float TriggerZ = 0, TragetZ = 0, EndZ = 0;
  float movetime = 0;

  template <class A>
  void Fields(A& ar) {
    ar("triggerDistance", triggerDistance);
    ar("startDistance", startDistance);
    ar("backDistance", backDistance);
    ar("a", a);
  }

  // The log works along world z when its forward direction is mostly along z, else world x.
  bool ForwardZ() const;
  float ForwardDir() const;

  void Awake() override;
  void Update() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void HandleOnPauseChange(bool paused) { isPaused = paused; }

 private:
  float OnAxis(engine::Vector3 p) const { return ForwardZ() ? p.z : p.x; }
  engine::Event<bool>::Id pauseId_ = 0;
  bool listening_ = false;
};
