#pragma once
// Colliders: the shapes that triggers, the character controller and ray casts meet.
//
// A collider takes part while it is enabled on an active object; switching it off or
// deactivating its object drops its contacts silently (no exit), so a pooled object that comes
// back starts clean and hears a fresh enter. Shapes change through their setters (or scene
// data) and poses through the transform; both are seen by the next query or contact pass.
// isTrigger, the tag and the layer (those of the collider's object) are read where they are
// used, so changing them needs nothing more.
//
// Contacts need a moving body on at least one side: a CharacterController or a Rigidbody on
// the collider's object or one of its parents (colliders below a body move with it and never
// meet each other). Two colliders without a body never report contacts, so track content
// placed or parked together stays quiet and costs nothing while it does not move.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Geometry.h"

namespace engine {

struct RaycastHit;
class PhysicsSystem;

class Collider : public Component {
  ENGINE_COMPONENT(Collider)

 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;

  int Layer() const;
  // World axis-aligned bounds of the shape as it is now (also while switched off).
  ::engine::Bounds Bounds() const;
  // Nearest point of the shape to a world point; the point itself when inside.
  Vector3 ClosestPoint(Vector3 point) const;
  // Ray against this collider alone (a ray starting inside does not hit).
  bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, RaycastHit& hit) const;

  // The world shape as it is now.
  virtual physics::Shape WorldShape() const = 0;
  // Creation order, which orders contacts and hits of equal distance.
  uint64_t Serial() const { return serial_; }

  template <class A>
  void Fields(A& a) {
    a("isTrigger", isTrigger);
  }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Tells the physics system that the shape changed (setters call it).
  void ShapeChanged();
  // Leaves the physics system now (a derived destructor calls it while the type is whole).
  void LeaveSystem();

 private:
  friend class PhysicsSystem;
  uint64_t serial_;
  int proxy_ = -1;  // slot in the physics system while registered
  PhysicsSystem* system_ = nullptr;
};

class BoxCollider : public Collider {
  ENGINE_COMPONENT(BoxCollider)

 public:
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
  }
  Vector3 Size() const { return size_; }
  void SetSize(Vector3 s) {
    size_ = s;
    ShapeChanged();
  }

  physics::Shape WorldShape() const override;
  template <class A>
  void Fields(A& a) {
    Collider::Fields(a);
    a("center", center_);
    a("size", size_);
    ShapeChanged();
  }

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::One();
};

class SphereCollider : public Collider {
  ENGINE_COMPONENT(SphereCollider)

 public:
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
  }
  float Radius() const { return radius_; }
  void SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
  }

  physics::Shape WorldShape() const override;
  template <class A>
  void Fields(A& a) {
    Collider::Fields(a);
    a("center", center_);
    a("radius", radius_);
    ShapeChanged();
  }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
  ENGINE_COMPONENT(CapsuleCollider)

 public:
  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
  }
  float Radius() const { return radius_; }
  void SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
  }
  // End to end, the rounded ends included.
  float Height() const { return height_; }
  void SetHeight(float h) {
    height_ = h;
    ShapeChanged();
  }
  // Local axis of the capsule: 0 x, 1 y, 2 z.
  int Direction() const { return direction_; }
  void SetDirection(int d) {
    direction_ = d;
    ShapeChanged();
  }

  physics::Shape WorldShape() const override;
  template <class A>
  void Fields(A& a) {
    Collider::Fields(a);
    a("center", center_);
    a("radius", radius_);
    a("height", height_);
    a("direction", direction_);
    ShapeChanged();
  }

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace engine
