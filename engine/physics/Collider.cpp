/*
 * Ties colliders and rigid bodies to the physics system and turns each collider's local fields
 * into a world shape. Enabling registers a collider, shape changes mark its slot, and disabling or
 * destruction takes it out again through the same system_ pointer. Queries rebuild the shape from
 * the transform through WorldShape, so they follow the current pose and also work on a collider
 * that is switched off.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

ENGINE_DEFINE_COMPONENT(Collider)
ENGINE_DEFINE_COMPONENT(BoxCollider)
ENGINE_DEFINE_COMPONENT(SphereCollider)
ENGINE_DEFINE_COMPONENT(CapsuleCollider)
ENGINE_DEFINE_COMPONENT(Rigidbody)

namespace {
// Starts at 1, so the default serial 0 of a touch record matches no collider.
uint64_t gNextSerial = 1;

Vector3 Abs(Vector3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
}  // namespace

Collider::Collider() : serial_(gNextSerial++) {}

// The derived part is already gone here and WorldShape can no longer be called. A derived class
// that the system must still see whole leaves in its own destructor first.
Collider::~Collider() {
  LeaveSystem();
}

void Collider::LeaveSystem() {
  if (system_) system_->Unregister(this, false);
}

// Setters and Fields may run before registration, when there is no slot to mark.
void Collider::ShapeChanged() {
  if (system_) system_->MarkChanged(proxy_);
}

void Collider::OnEnable() {
  PhysicsSystem::Get().Register(this);
}

void Collider::OnDisable() {
  if (system_) system_->Unregister(this, true);
}

int Collider::Layer() const {
  return gameObject()->Layer();
}

Bounds Collider::Bounds() const {
  return WorldShape().Aabb();
}

Vector3 Collider::ClosestPoint(Vector3 point) const {
  return WorldShape().ClosestPoint(point);
}

bool Collider::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                       RaycastHit& hit) const {
  // With a unit direction, d is a world distance whatever length the caller passed. On a miss, hit
  // stays as it was.
  Vector3 dir = direction.Normalized();
  if (dir == Vector3::Zero()) return false;
  float d;
  Vector3 n;
  if (!physics::RaycastShape(WorldShape(), origin, dir, maxDistance, d, n)) return false;
  hit.collider = const_cast<Collider*>(this);
  hit.point = origin + dir * d;
  hit.normal = n;
  hit.distance = d;
  return true;
}

physics::Shape BoxCollider::WorldShape() const {
  const Transform* t = transform();
  Vector3 c = t->TransformPoint(center_);
  // Mirrored scales and negative sizes still give positive extents: scale -2 and size 1 make a
  // half extent of 1.
  Vector3 half = Vector3::Scale(Abs(t->LossyScale()), Abs(size_)) * 0.5f;
  return physics::Shape::MakeBox(c, t->Rotation(), half);
}

physics::Shape SphereCollider::WorldShape() const {
  const Transform* t = transform();
  Vector3 s = Abs(t->LossyScale());
  // The largest scale keeps the shape round: radius 0.5 under scale (1, 3, 2) becomes 1.5.
  return physics::Shape::MakeSphere(t->TransformPoint(center_),
                                    std::fabs(radius_) * std::max({s.x, s.y, s.z}));
}

physics::Shape CapsuleCollider::WorldShape() const {
  const Transform* t = transform();
  Vector3 s = Abs(t->LossyScale());
  // A direction outside 0 to 2 falls back to y, which also keeps s[axis] below in range.
  int axis = direction_ >= 0 && direction_ <= 2 ? direction_ : 1;
  Vector3 local = axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward());
  float across =
      axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
  float r = std::fabs(radius_) * across;
  // Half the core segment, without the round ends: height 2 and radius 0.5 at scale 1 leave 0.5. A
  // height below twice the radius gives 0, a sphere.
  float halfLen = std::max(0.0f, std::fabs(height_) * s[axis] * 0.5f - r);
  Vector3 c = t->TransformPoint(center_);
  Vector3 w = t->Rotation() * local;
  return physics::Shape::MakeCapsule(c - w * halfLen, c + w * halfLen, r);
}

Rigidbody::~Rigidbody() {
  // Null when Awake never ran, so there is nothing to undo.
  if (bodyOf_) bodyOf_->RemoveBody(this);
}

void Rigidbody::Awake() {
  bodyOf_ = &PhysicsSystem::Get();
  bodyOf_->AddBody(this);
}

Transform* RaycastHit::transform() const {
  Collider* c = collider.Get();
  return c ? c->transform() : nullptr;
}
GameObject* RaycastHit::gameObject() const {
  Collider* c = collider.Get();
  return c ? c->gameObject() : nullptr;
}
Transform* Collision::transform() const {
  Collider* c = collider.Get();
  return c ? c->transform() : nullptr;
}
GameObject* Collision::gameObject() const {
  Collider* c = collider.Get();
  return c ? c->gameObject() : nullptr;
}
Transform* ControllerColliderHit::transform() const {
  Collider* c = collider.Get();
  return c ? c->transform() : nullptr;
}
GameObject* ControllerColliderHit::gameObject() const {
  Collider* c = collider.Get();
  return c ? c->gameObject() : nullptr;
}

}  // namespace engine
