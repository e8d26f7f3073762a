/*
 * Stores the local pose and the collider in Awake, before the base set-up, so that each activation
 * can restore the pose and switch the collider on again.
 */
#include "src/track/KickedInFly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_COMPONENT(KickedInFly)

void KickedInFly::Awake() {
  originLPos = transform()->LocalPosition();
  originLQuat = transform()->LocalRotation();
  col = GetComponent<engine::Collider>();
  BaseO::Awake();
}

void KickedInFly::OnActivate() {
  SetEnabled(true);
  transform()->SetLocalPositionAndRotation(originLPos, originLQuat);
  if (engine::Collider* c = col.Get()) c->SetEnabled(true);
}
