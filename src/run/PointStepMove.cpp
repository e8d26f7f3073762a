/*
 * Turns and moves the actor each frame while the run clip for its sex plays. The step does not
 * move on by itself; after each move it leaves that to m.Check().
 */
#include "src/run/PointStepMove.h"

#include "engine/core/Time.h"

namespace points {

ENGINE_DEFINE_COMPONENT(Move)

void Move::OnInit(PointsManager& m) {
  move = true;
  AddClips(m, {man_runClip, woman_runClip});
}

void Move::OnStart(PointsManager& m) {
  std::string clip = ClipName(BySex(m, man_runClip, woman_runClip));
  if (PointAnimationCtrl* c = m.targetAnim.Get()) {
    c->Play(clip);
    c->SetSpeed(clip, animSpeed);
  }
}

bool Move::OnUpdate(PointsManager& m) {
  m.RotatoToTarget();
  // At moveSpeed 10 a frame of 0.02 seconds moves 0.2, or 0.4 with onStop.
  m.Move(moveSpeed * engine::Time::DeltaTime() * (onStop ? 2.0f : 1.0f));
  m.Check();
  return true;
}

void Move::OnEnd(PointsManager& m) {
  StopSound(m);
}

void Move::OnImility(PointsManager& m) {
  // A skipped run ends at the point without covering the distance.
  m.PutAtPoint();
  StopSound(m);
}

void Move::OnWholeEnd(PointsManager& m) {
  RemoveClips(m, removeClipAtLast, {man_runClip, woman_runClip});
}

}  // namespace points
