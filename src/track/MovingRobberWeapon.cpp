/*
 * Places a thrown body each frame at local z = distance * speed, measured along this object's
 * forward axis. Awake finds the body and its animation and hooks both activation handlers to the
 * relay on the same object; Update runs from an activation until a halt or a deactivation.
 */
#include "src/track/MovingRobberWeapon.h"

#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "src/track/TrackHooks.h"
#include "src/track/TrackObject.h"

ENGINE_DEFINE_COMPONENT(MovingRobberWeapon)
using engine::Vector3;

void MovingRobberWeapon::Awake() {
  Init();
  if (transform()->ChildCount() > 0) {
    MovingWeapon = transform()->GetChild(0);
    MovingWeapon->SetLocalPosition(Vector3(0, -200, 0));
  } else {
    engine::Log::Error("No weapon child", this);
  }
  anim = GetComponentInChildren<engine::Animation>(true);
  if (TrackObject* relay = GetComponent<TrackObject>()) {
    // The relay keeps these callbacks, so they hold a Ref and test it rather than capture a bare
    // pointer that could dangle.
    engine::Ref<MovingRobberWeapon> self(this);
    relay->OnActivate += [self] {
      if (MovingRobberWeapon* w = self.Get()) w->OnActivate();
    };
    relay->OnDeactivate += [self] {
      if (MovingRobberWeapon* w = self.Get()) w->OnDeactivate();
    };
  } else {
    engine::Log::Error("A thrown weapon needs a track object relay", this);
  }
  SetEnabled(false);
}

void MovingRobberWeapon::Init() {
  if (!isInitialized && TrackHooks::Instance().RunReady()) isInitialized = true;
}

float MovingRobberWeapon::Distance() const {
  Vector3 runner = TrackHooks::Instance().RunnerPosition();
  float d = Vector3::Dot(transform()->Position() - runner, transform()->Forward());
  // With stopDistance 100 and the runner 130 away this gives 30, so zero comes 100 early.
  return willStop ? d - stopDistance : d;
}

void MovingRobberWeapon::OnActivate() {
  if (engine::Animation* a = anim.Get(); a && a->clip) a->Play();
  dis = Distance();
  if (engine::Transform* w = MovingWeapon.Get()) w->SetLocalPosition(Vector3(0, 0, dis * speed));
  SetEnabled(true);
}

void MovingRobberWeapon::Update() {
  Init();
  dis = Distance();
  if (dis <= 0 && willStop) {
    // Leaving before the placement below keeps the body where the previous frame put it.
    SetEnabled(false);
    return;
  }
  position = Vector3(0, 0, dis * speed);
  if (engine::Transform* w = MovingWeapon.Get()) w->SetLocalPosition(position);
}

void MovingRobberWeapon::OnDeactivate() {
  SetEnabled(false);
  if (engine::Transform* w = MovingWeapon.Get()) w->SetLocalPosition(Vector3(0, -100, 0));
}

void MovingRobberWeapon::Stop() {
  SetEnabled(false);
}
