#pragma once
// An upright capsule moved by Move: it slides along solid colliders, climbs steps up to
// stepOffset, keeps skinWidth away from what it touches and reports where it was blocked.
//
// It is a collider too: triggers hear it (while detectCollisions is on), ray casts hit it, and it
// is the moving body of the colliders on its object and below it. The capsule stands along world
// up whatever the object's rotation; center is in the object's space.
//
// Move ignores triggers, colliders of its own body and layers that do not collide with its own.
// With detectCollisions off it moves freely and touches nothing. A capsule that starts a move
// inside a solid (after it was made taller, say) is pushed out by at most half its radius a
// move. OnControllerColliderHit reaches the components of the controller's object once per
// touched collider and move, after the move has been made.

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/Contacts.h"

namespace engine {

class CharacterController : public Collider {
  ENGINE_COMPONENT(CharacterController)

 public:
  static constexpr bool kOnePerObject = true;
  ~CharacterController() override;

  Vector3 Center() const { return center_; }
  void SetCenter(Vector3 c) {
    center_ = c;
    ShapeChanged();
  }
  // End to end, the rounded ends included.
  float Height() const { return height_; }
  void SetHeight(float h) {
    height_ = h;
    ShapeChanged();
  }
  float Radius() const { return radius_; }
  void SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
  }
  float skinWidth = 0.08f;
  float slopeLimit = 45;  // degrees; steeper surfaces are walls
  float stepOffset = 0.3f;
  bool detectCollisions = true;

  // Results of the last move.
  bool isGrounded = false;
  Vector3 velocity;
  CollisionFlags collisionFlags = CollisionFlags::None;

  CollisionFlags Move(Vector3 motion);

  physics::Shape WorldShape() const override;
  template <class A>
  void Fields(A& a) {
    a("center", center_);
    a("height", height_);
    a("radius", radius_);
    a("skinWidth", skinWidth);
    a("slopeLimit", slopeLimit);
    a("stepOffset", stepOffset);
    a("detectCollisions", detectCollisions);
    ShapeChanged();
  }

  void Awake() override;

 private:
  friend class PhysicsSystem;
  struct Touch {
    Ref<Collider> collider;
    uint64_t serial = 0;
    Vector3 point, normal;
  };
  struct Pass;
  // Solids touched by the moves of the current frame, for collision enter.
  std::vector<Touch> frameTouches_;
  long touchFrame_ = -1;
  std::vector<uint64_t> contactSerials_;  // solids touched at the last pass that saw a move
  PhysicsSystem* bodyOf_ = nullptr;
  bool warnedInactive_ = false;
  bool warnedBadMotion_ = false;
  Vector3 center_;
  float height_ = 2;
  float radius_ = 0.5f;
};

}  // namespace engine
