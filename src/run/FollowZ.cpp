/*
 * Moves an object along z with its target, leaving x and y alone.
 */
#include "src/run/FollowZ.h"

ENGINE_DEFINE_COMPONENT(FollowZ)
void FollowZ::Awake() {
  transform()->SetRotation(engine::Quaternion::Identity());
  // Stored before switching off, because OnDisable() puts the object back to it.
  initPos = transform()->Position();
  SetEnabled(false);
}

void FollowZ::LateUpdate() {
  engine::Transform* t = target.Get();
  if (!t) return;
  engine::Vector3 p = transform()->Position();
  transform()->SetPosition(engine::Vector3(p.x, p.y, t->Position().z + zOffset));
}

void FollowZ::OnDisable() {
  transform()->SetPosition(initPos);
}
