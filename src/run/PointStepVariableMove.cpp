/*
 * Runs the actor toward its target while its speed ramps from initialSpeed to maxSpeed, scaling
 * the run clip's rate to match. Each frame it turns, stores its movement and then tests for
 * arrival.
 */
#include "src/run/PointStepVariableMove.h"

#include <cmath>

#include "engine/core/Time.h"

namespace points {

ENGINE_DEFINE_COMPONENT(VariableMove)

void VariableMove::OnInit(PointsManager& m) {
  move = true;
  AddClips(m, {man_runClip, woman_runClip});
}

void VariableMove::OnStart(PointsManager& m) {
  speed = initialSpeed;
  std::string clip = ClipName(BySex(m, man_runClip, woman_runClip));
  if (PointAnimationCtrl* c = m.targetAnim.Get()) {
    c->Play(clip);
    c->SetSpeed(clip, animSpeed);
  }
}

bool VariableMove::OnUpdate(PointsManager& m) {
  float dt = engine::Time::DeltaTime();
  m.RotatoToTarget();
  speed += acc * dt;
  // The clamp measures distance from the start speed, so it works in both directions: slowing from
  // 10 to 4, a speed of 3.9 is 6.1 away, more than 6, and becomes 4.
  if (std::fabs(speed - initialSpeed) > std::fabs(maxSpeed - initialSpeed)) speed = maxSpeed;
  if (PointAnimationCtrl* c = m.targetAnim.Get(); c && initialSpeed != 0)
    c->SetSpeed(ClipName(BySex(m, man_runClip, woman_runClip)), speed * animSpeed / initialSpeed);
  m.Move(speed * dt);
  m.Check();
  return true;
}

void VariableMove::OnImility(PointsManager& m) {
  m.PutAtTarget();
  StopSound(m);
}

void VariableMove::OnWholeEnd(PointsManager& m) {
  RemoveClips(m, removeClipAtLast, {man_runClip, woman_runClip});
}

}  // namespace points
