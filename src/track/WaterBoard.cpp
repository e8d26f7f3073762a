/*
 * Trims the board's collider once in Awake; each activation then restores the target's authored
 * position before endZ is taken from the end marker or from the restored target.
 */
#include "src/track/WaterBoard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

ENGINE_DEFINE_COMPONENT(WaterBoard)

engine::Event<int>& WaterBoard::GetOnWaterBoard() {
  static engine::Event<int> e;
  return e;
}

engine::Event<int>& WaterBoard::GetOffWaterBoard() {
  static engine::Event<int> e;
  return e;
}

void WaterBoard::Awake() {
  if (engine::Transform* t = target.Get()) originLPos = t->LocalPosition();
  BCollider = GetComponent<engine::BoxCollider>();
  if (distance < 0) distance = 0;
  if (engine::BoxCollider* box = BCollider.Get()) {
    engine::Vector3 s = box->Size(), c = box->Center();
    // With a z size of 10 and distance 4, the object moves to z -1 and the collider, 6 long,
    // covers local 0 to 6.
    transform()->SetLocalPosition({0, 0, distance - s.z / 2});
    box->SetSize({s.x, s.y, s.z - distance});
    box->SetCenter({c.x, c.y, (s.z - distance) / 2});
  }
  BaseO::Awake();
  OnDeactivate();
}

void WaterBoard::OnActivate() {
  beTouchedFirstUpdate = true;
  engine::Transform* t = target.Get();
  if (t) t->SetLocalPosition(originLPos);
  if (engine::Transform* e = end.Get())
    endZ = e->Position().z;
  else if (t)
    endZ = t->Position().z + MoveZ;
}

void WaterBoard::OnDeactivate() {
  SetEnabled(false);
}
