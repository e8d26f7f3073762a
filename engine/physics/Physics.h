#pragma once
// Scene queries and the layer collision matrix of the current world.
//
// A layer mask has bit (1 << layer) for each layer it includes; 0 includes none. Queries see
// every enabled collider on an active object as it is at the moment of the call; a ray that
// starts inside a collider does not hit that collider. Results of equal distance come in the
// colliders' creation order.

#include <cmath>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contacts.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Physics {
 public:
  static constexpr int AllLayers = ~0;
  // Every layer but "Ignore Raycast" (2).
  static constexpr int DefaultRaycastLayers = ~(1 << 2);

  // The first collider along the ray within maxDistance.
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      RaycastHit& hit, bool queryTriggers = true);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                      float maxDistance = INFINITY, int layerMask = DefaultRaycastLayers,
                      bool queryTriggers = true);
  // Every collider along the ray, nearest first.
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction,
                                            float maxDistance = INFINITY,
                                            int layerMask = DefaultRaycastLayers,
                                            bool queryTriggers = true);
  // Colliders touching the sphere or box, in creation order.
  static std::vector<Collider*> OverlapSphere(Vector3 center, float radius,
                                              int layerMask = AllLayers, bool queryTriggers = true);
  static std::vector<Collider*> OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation = Quaternion::Identity(),
                                           int layerMask = AllLayers, bool queryTriggers = true);
  // Whether any collider's shape holds the point.
  static bool CheckPoint(Vector3 point, int layerMask = AllLayers, bool queryTriggers = true);

  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  static void SyncTransforms();

  static PhysicsSystem& System() { return PhysicsSystem::Get(); }
};

}  // namespace engine
