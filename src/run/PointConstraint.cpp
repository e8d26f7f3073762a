/*
 * Follows the master's x and z, and leaves the object where it is while no master is set.
 */
#include "src/run/PointConstraint.h"

#include "engine/core/Transform.h"

ENGINE_DEFINE_COMPONENT(PointConstraint)
using engine::Vector3;

void PointConstraint::LateUpdate() {
  engine::Transform* m = master.Get();
  if (!m) return;
  Vector3 p = m->Position();
  transform()->SetPosition(Vector3(p.x, 0, p.z));
  Vector3 l = transform()->LocalPosition();
  transform()->SetLocalPosition(Vector3(l.x, 0, l.z));
}
