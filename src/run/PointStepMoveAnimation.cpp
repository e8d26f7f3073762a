/*
 * Moves the actor to the target during part of a clip, at a pace worked out once on arrival. When
 * the clip's time is up the step moves on, and OnEnd puts the actor at the point, so the landing
 * does not depend on the frame steps adding up.
 */
#include "src/run/PointStepMoveAnimation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace points {

ENGINE_DEFINE_COMPONENT(MoveAnimation)

void MoveAnimation::OnInit(PointsManager& m) {
  move = true;
  AddClips(m, {clip});
}

void MoveAnimation::OnStart(PointsManager& m) {
  // Zero counts as 1, because the times below are divided by it.
  float s = speed != 0 ? speed : 1;
  if (PointAnimationCtrl* c = m.targetAnim.Get()) {
    c->Play(ClipName(clip));
    c->SetSpeed(ClipName(clip), s);
  }
  time = Length(clip) / s;
  float rate = clip && clip->frameRate > 0 ? clip->frameRate : 30;
  // With frame 15, 30 frames per second and speed 2, the window is 0.25 seconds.
  window = static_cast<float>(frame) / rate / s;
  engine::Transform* t = m.target.Get();
  engine::Vector3 d = t ? t->Position() - m.Trans()->Position() : engine::Vector3();
  d.y = 0;
  // Height is left out of the distance, and an empty window gives no pace instead of a division by
  // zero.
  moveSpeed = window > 0 ? d.Magnitude() / window : 0;
}

bool MoveAnimation::OnUpdate(PointsManager& m) {
  if (time > 0) {
    time -= engine::Time::DeltaTime();
    // Here the clip moves the actor, so the step just counts down.
    if (animationDrive) return false;
    bool inside = front ? time < window : time > window;
    if (!inside) return false;
    m.RotatoToPoint();
    m.Move(moveSpeed * engine::Time::DeltaTime());
    return true;
  }
  m.GoToNextPoint();
  return true;
}

void MoveAnimation::OnEnd(PointsManager& m) {
  m.PutAtPoint();
}

void MoveAnimation::OnImility(PointsManager& m) {
  m.PutAtPoint();
}

void MoveAnimation::OnWholeEnd(PointsManager& m) {
  RemoveClips(m, removeClipAtLast, {clip});
}

}  // namespace points
