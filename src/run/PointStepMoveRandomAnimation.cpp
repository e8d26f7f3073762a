/*
 * Hands the movement of the reference bone over to the actor while a randomly drawn clip plays,
 * and moves on once the clip's length has passed.
 */
#include "src/run/PointStepMoveRandomAnimation.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace points {

ENGINE_DEFINE_COMPONENT(MoveRandomAnimation)

void MoveRandomAnimation::OnInit(PointsManager& m) {
  move = true;
  for (const auto& c : clipNames) AddClips(m, {c});
}

void MoveRandomAnimation::OnStart(PointsManager& m) {
  origin = m.transform()->Position();
  time = 0;
  // Without clips time stays 0, so the first update moves on.
  if (clipNames.empty()) return;
  const auto& c =
      clipNames[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clipNames.size())))];
  if (PointAnimationCtrl* ctrl = m.targetAnim.Get()) ctrl->CrossFade(ClipName(c), 0.2f);
  time = Length(c);
}

bool MoveRandomAnimation::OnUpdate(PointsManager& m) {
  if (engine::Transform* bone = m.refrence.Get()) {
    engine::Vector3 l = bone->LocalPosition();
    // The offset is added to the arrival position, not to the last one: bone offsets of 2 and then
    // 3 put the actor 3 away, not 5.
    m.Trans()->SetPosition(origin + engine::Vector3(l.x, 0, l.z));
    // The bone gives up the x and z the actor has just taken over and keeps its height.
    bone->SetLocalPosition(engine::Vector3(0, l.y, 0));
  }
  m.RotatoToPoint();
  time -= engine::Time::DeltaTime();
  if (time <= 0) m.GoToNextPoint();
  return true;
}

void MoveRandomAnimation::OnEnd(PointsManager& m) {
  // Clears the height as well, so the bone is back at its local origin for the next step.
  if (engine::Transform* bone = m.refrence.Get()) bone->SetLocalPosition(engine::Vector3());
}

void MoveRandomAnimation::OnImility(PointsManager& m) {
  OnEnd(m);
}

void MoveRandomAnimation::OnWholeEnd(PointsManager& m) {
  for (const auto& c : clipNames) RemoveClips(m, removeClipAtLast, {c});
}

}  // namespace points
