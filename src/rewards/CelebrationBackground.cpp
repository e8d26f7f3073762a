/*
 * Shows and turns the celebration background: Show switches the object on and sets its starting
 * rotation, Update then turns the root while shouldRotate holds, and references that are not set
 * are skipped.
 */
#include "src/rewards/CelebrationBackground.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

ENGINE_DEFINE_COMPONENT(CelebrationBackground)

bool CelebrationBackground::visible() const {
  return gameObject()->ActiveSelf();
}

void CelebrationBackground::Show(engine::Quaternion rotation, bool stripes, bool rotate) {
  if (!visible()) gameObject()->SetActive(true);
  if (engine::Transform* c = celebrationCloner.Get()) c->gameObject()->SetActive(stripes);
  shouldRotate = rotate;
  if (engine::Transform* r = backgroundRoot.Get()) r->SetRotation(rotation);
  // Undoes an earlier flip, so a new showing starts with its particles in the normal direction.
  InvertParticlesDirection(false);
}

void CelebrationBackground::Hide() {
  gameObject()->SetActive(false);
}

void CelebrationBackground::InvertParticlesDirection(bool invert) {
  engine::Transform* c = celebrationCloner.Get();
  if (!c) return;
  c->SetLocalPosition(invert ? engine::Vector3{0, 100, 0} : engine::Vector3{0, -20, 0});
  c->SetLocalEulerAngles(invert ? engine::Vector3{0, 0, 180} : engine::Vector3{0, 0, 0});
}

void CelebrationBackground::SetParticleAnimationSpeed(float speed) {
  for (engine::ParticleSystem* p : GetComponentsInChildren<engine::ParticleSystem>())
    p->main.simulationSpeed = speed;
}

float CelebrationBackground::GetCelebrationAnimationCurveValue(float at) const {
  return _celebrationAnimationCurve.Evaluate(at);
}

void CelebrationBackground::Update() {
  if (!shouldRotate) return;
  // Scaled by the frame time to 45 degrees a second, so a frame of 0.02 s turns the root by 0.9
  // degrees.
  if (engine::Transform* r = backgroundRoot.Get())
    r->Rotate({0, 0, 45 * engine::Time::DeltaTime()});
}
