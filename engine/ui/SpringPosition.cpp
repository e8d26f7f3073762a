/*
 * Each update reads the position, moves it by a strength and time dependent share, and writes it
 * back in the same space.
 */
#include "engine/ui/SpringPosition.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/UIMath.h"

namespace engine::ui {

ENGINE_DEFINE_COMPONENT(SpringPosition)

SpringPosition* SpringPosition::current = nullptr;

void SpringPosition::Update() {
  float dt = ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  Transform* t = transform();
  Vector3 pos = worldSpace ? t->Position() : t->LocalPosition();
  pos = Vector3::LerpUnclamped(pos, target, UIMath::SpringLerp(strength, dt));
  // Within 0.1 units (0.01 squared) it snaps, as shares alone might never reach the target.
  bool arrived = (target - pos).SqrMagnitude() < 0.01f;
  if (arrived) pos = target;
  if (worldSpace)
    t->SetPosition(pos);
  else
    t->SetLocalPosition(pos);
  if (arrived) {
    // Disabled before the callbacks, so one that calls Begin again leaves the spring running.
    SetEnabled(false);
    SpringPosition* before = current;
    current = this;
    onFinished.Execute();
    current = before;
  }
}

SpringPosition* SpringPosition::Begin(GameObject* go, Vector3 position, float strength) {
  auto* sp = go->GetComponent<SpringPosition>();
  if (!sp) sp = go->AddComponent<SpringPosition>();
  sp->target = position;
  sp->strength = strength;
  sp->SetEnabled(true);
  return sp;
}

}  // namespace engine::ui
