/*
 * Slides a log along its parent's z while the runner is inside a window of the track. Activation
 * puts the log at its authored y and z, derives the window from that world position and then moves
 * the log back by startDistance. Update stands still while the game is paused or the runner is
 * dead.
 */
#include "src/track/MovingWood.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "src/track/TrackHooks.h"

ENGINE_DEFINE_COMPONENT(MovingWood)
using engine::Vector3;

bool MovingWood::ForwardZ() const {
  // The dominant axis: float noise after a turn must not pick x for a log along z.
  Vector3 f = transform()->Forward();
  return std::fabs(f.z) >= std::fabs(f.x);
}

float MovingWood::ForwardDir() const {
  Vector3 f = transform()->Forward();
  return (ForwardZ() ? f.z : f.x) > 0 ? 1.0f : -1.0f;
}

void MovingWood::Awake() {
  BaseO::Awake();
  SetEnabled(false);
  OldPos = transform()->LocalPosition();
}

void MovingWood::OnActivate() {
  SetEnabled(true);
  movetime = 0;
  isPaused = false;
  if (!listening_) {
    engine::Ref<MovingWood> self(this);
    pauseId_ = TrackHooks::Instance().OnPauseChange.Add([self](bool p) {
      if (MovingWood* w = self.Get()) w->HandleOnPauseChange(p);
    });
    listening_ = true;
  }
  engine::Transform* t = transform();
  t->SetLocalPosition(Vector3(t->LocalPosition().x, OldPos.y, OldPos.z));
  float p = OnAxis(t->Position());
  float d = ForwardDir();
  // With p = 100, triggerDistance 40 and backDistance 20 the window runs from 60 to 120 for d = 1,
  // and from 140 down to 80 for d = -1.
  TriggerZ = p - triggerDistance * d;
  TragetZ = p;
  EndZ = p + backDistance * d;
  t->SetLocalPosition(Vector3(t->LocalPosition().x, OldPos.y, OldPos.z - startDistance));
}

void MovingWood::Update() {
  TrackHooks& hooks = TrackHooks::Instance();
  if (isPaused || hooks.IsDead()) return;
  float c = OnAxis(hooks.RunnerPosition());
  float d = ForwardDir();
  if (d > 0 ? (c < TriggerZ || c > EndZ) : (c > TriggerZ || c < EndZ)) return;
  float dt = engine::Time::DeltaTime();
  // Past the target movetime stops growing, so the speed a * movetime holds: 0.5 s at a = 32 gives
  // 16 units per second.
  if (d > 0 ? c <= TragetZ : c >= TragetZ) movetime += dt;
  engine::Transform* t = transform();
  Vector3 lp = t->LocalPosition();
  t->SetLocalPosition(Vector3(lp.x, lp.y, lp.z + dt * a * movetime));
}

void MovingWood::OnDeactivate() {
  if (listening_) {
    TrackHooks::Instance().OnPauseChange.Remove(pauseId_);
    listening_ = false;
  }
  SetEnabled(false);
  engine::Transform* t = transform();
  Vector3 lp = t->LocalPosition();
  t->SetLocalPosition(Vector3(lp.x, lp.y - 100, lp.z));
  movetime = 0;
}
