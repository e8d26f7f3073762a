#include "src/track/Wall.h"

#include "engine/physics/Collider.h"

ENGINE_REGISTER_COMPONENT(Wall)

void Wall::OnActivate() {
  if (!bCollider) bCollider = GetComponent<engine::BoxCollider>();
  if (engine::BoxCollider* box = bCollider.Get()) {
    box->SetEnabled(true);
    engine::Vector3 s = box->Size();
    engine::Vector3 scale = transform()->LossyScale();
    size_ = engine::Vector3(s.x * scale.x, s.y * scale.y, s.z * scale.z);
    bounds_ = box->Bounds();
  }
}
