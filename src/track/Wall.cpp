/*
 * Switches one wall's collider with its activation and runs its swipe hint. OnActivate caches the
 * collider's measures, clears the hint state and enables the component; OnTrigger may then arm the
 * hint by setting willShowMesh, and Update shows it once and steps the arrow. The hint ends when
 * the arrow arrives or CanSwipe fails, and the component then disables itself until the next
 * activation.
 */
#include "src/track/Wall.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "src/track/Track.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackPiece.h"

ENGINE_DEFINE_COMPONENT(Wall)

using engine::Quaternion;
using engine::Vector3;

void Wall::Awake() {
  BaseO::Awake();
  if (Track* t = GetComponentInParent<Track>()) envType = t->envType;
  SetEnabled(false);
  HideArrow();
}

void Wall::OnActivate() {
  if (!bCollider) bCollider = GetComponent<engine::BoxCollider>();
  if (engine::BoxCollider* box = bCollider.Get()) {
    box->SetEnabled(true);
    engine::Vector3 s = box->Size();
    engine::Vector3 scale = transform()->LossyScale();
    // The collider's size is local, so it is scaled per axis: a z size of 2 under a scale of 3 is
    // kept as 6.
    size_ = engine::Vector3(s.x * scale.x, s.y * scale.y, s.z * scale.z);
    bounds_ = box->Bounds();
  }
  willShowMesh = false;
  hasShowMesh = false;
  arrowRunning_ = false;
  HideArrow();
  SetEnabled(true);
}

void Wall::OnDeactivate() {
  if (engine::BoxCollider* box = bCollider.Get()) box->SetEnabled(false);
  arrowRunning_ = false;
  HideArrow();
  SetEnabled(false);
}

void Wall::OnTrigger() {
  TrackHooks& hooks = TrackHooks::Instance();
  int step = hooks.tutorialStep ? hooks.tutorialStep() : 1;
  // Without a tutorialStep hook the step counts as 1, so a contact turns the collider off; a step
  // of 0 or less leaves it on.
  if (step > 0)
    if (engine::BoxCollider* box = bCollider.Get()) box->SetEnabled(false);
  bool due = hooks.wallHintDue && hooks.wallHintDue(envType);
  if (!due || willShowMesh) return;
  if (hooks.RunnerTargetLane() != trackIndex) return;
  // Measured in run distance, which world z is not once the track has turned.
  float wallZ = transform()->Position().z;
  // A wall at local z 10 in a piece with lastZ 200 and EstimateLength 60 lies at 150; a runner at
  // 155 gives distance 5. A negative distance passes the limit too.
  if (TrackPiece* piece = GetComponentInParent<TrackPiece>())
    wallZ = piece->transform()->InverseTransformPoint(transform()->Position()).z + piece->lastZ -
            piece->EstimateLength;
  distance = hooks.CharacterZ() - wallZ;
  if (distance > maxDistance) return;
  willShowMesh = true;
}

bool Wall::CanSwipe() const {
  TrackHooks& hooks = TrackHooks::Instance();
  return hooks.RunnerGrounded() && hooks.RunnerTargetLane() == trackIndex;
}

void Wall::Update() {
  if (!willShowMesh) return;
  if (!CanSwipe()) {
    // The runner left the lane or the ground: the hint ends.
    arrowRunning_ = false;
    HideArrow();
    SetEnabled(false);
    return;
  }
  if (!hasShowMesh) {
    TrackHooks& hooks = TrackHooks::Instance();
    if (displayText && hooks.queueMessage) hooks.queueMessage(text);
    if (displayMesh) ShowMesh();
    // Counted when the hint starts, even if neither text nor arrow is set to be shown.
    if (hooks.addWallHint) hooks.addWallHint(envType);
    hasShowMesh = true;
  }
  if (arrowRunning_) StepArrow();
}

void Wall::ShowMesh() {
  engine::Transform* m = _mesh.Get();
  if (!m) return;
  m->SetLocalRotation(Quaternion::Euler(Vector3(0, 0, meshDir)) *
                      Quaternion::Euler(Vector3(0, 180, 0)));
  m->gameObject()->SetActive(true);
  arrowRunning_ = true;
  arrowElapsed_ = 0;
  // A time of 1 at game speed 2 gives a sweep of 0.5 seconds; the 0.01 floor prevents a division
  // by zero.
  arrowSeconds_ = time / std::max(TrackHooks::Instance().NormalizedGameSpeed(), 0.01f);
  StepArrow();
}

void Wall::StepArrow() {
  engine::Transform* m = _mesh.Get();
  if (!m) return;
  float t = arrowSeconds_ > 0 ? std::clamp(arrowElapsed_ / arrowSeconds_, 0.0f, 1.0f) : 1.0f;
  Vector3 p(0, 0, 20), u = m->Up();
  if (TrackHooks::Instance().IsInGame())
    m->SetLocalPosition(Vector3::Lerp(p - u * 5, p + u * 5, t));
  else
    m->SetLocalPosition(Vector3(1000, 1000, 0));
  if (engine::Renderer* r = m->GetComponentInChildren<engine::Renderer>())
    if (auto mat = r->material()) mat->mainTextureOffset = engine::Vector2(0, -0.035f * t);
  if (t >= 1) {
    arrowRunning_ = false;
    HideArrow();
    SetEnabled(false);
    return;
  }
  arrowElapsed_ += engine::Time::DeltaTime();
}

void Wall::HideArrow() {
  if (engine::Transform* m = _mesh.Get()) m->gameObject()->SetActive(false);
}
