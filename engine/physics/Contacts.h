#pragma once
// Records handed to contact callbacks and returned by queries.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider;
class CharacterController;
class GameObject;
class Transform;

// Where a character controller's last move touched something.
enum class CollisionFlags : int { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<int>(a) & static_cast<int>(b));
}
inline CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
  return a = a | b;
}
// Whether any of the flags in mask is set.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags mask) {
  return (flags & mask) != CollisionFlags::None;
}

struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Transform* transform() const;
  GameObject* gameObject() const;
};

struct ContactPoint {
  Vector3 point;
  Vector3 normal;  // pointing towards the object receiving the record
};

// A solid contact that began this frame. relativeVelocity is the other's velocity minus the
// receiver's.
struct Collision {
  Ref<Collider> collider;  // the other collider
  std::vector<ContactPoint> contacts;
  Vector3 normal;
  Vector3 relativeVelocity;
  Transform* transform() const;
  GameObject* gameObject() const;
};

// A solid collider touched by CharacterController::Move, told to the controller's object.
struct ControllerColliderHit {
  Ref<CharacterController> controller;
  Ref<Collider> collider;
  Vector3 point;
  Vector3 normal;         // from the touched surface towards the controller
  Vector3 moveDirection;  // direction of the move that touched it
  float moveLength = 0;   // distance moved in that move before the touch
  Transform* transform() const;
  GameObject* gameObject() const;
};

}  // namespace engine
