/*
 * Each activation draws a sign, multiplies the local x of the direct children cached in Awake by
 * it, and passes the same sign down the hierarchy to the check points.
 */
#include "src/track/Mirror.h"

#include "engine/core/Random.h"
#include "src/track/CheckPoint.h"

ENGINE_DEFINE_COMPONENT(Mirror)

void Mirror::Awake() {
  children.clear();
  for (engine::Transform* c : transform()->Children()) children.emplace_back(c);
  BaseO::Awake();
}

void Mirror::OnActivate() {
  Apply(engine::Random::Range(0, 2) == 0 ? -1 : 1);
}

void Mirror::Apply(int sign) {
  for (const auto& c : children) {
    if (!c) continue;
    engine::Vector3 p = c->LocalPosition();
    // With sign -1 a child at x = 3 goes to -3; y and z stay.
    p.x *= static_cast<float>(sign);
    c->SetLocalPosition(p);
  }
  SetCheckPointFromChildren(transform(), sign);
}

void Mirror::SetCheckPointFromChildren(engine::Transform* trans, int num) {
  if (!trans) return;
  for (engine::Transform* child : trans->Children()) {
    if (CheckPoint* cp = child->gameObject()->GetComponent<CheckPoint>())
      cp->SetPointByMirror(num);
    else
      SetCheckPointFromChildren(child, num);
  }
}
