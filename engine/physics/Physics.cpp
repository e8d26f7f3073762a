/*
 * Forwards static scene queries and layer settings to the PhysicsSystem of the current world,
 * which System() adds when the world has none yet, so even a plain query can create it.
 */
#include "engine/physics/Physics.h"

namespace engine {

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      RaycastHit& hit, bool queryTriggers) {
  return System().Raycast(origin, direction, maxDistance, layerMask, queryTriggers, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, bool queryTriggers) {
  // This overload takes the hit before the distance; the system wants the trigger flag ahead of
  // the hit, so the arguments are reordered here.
  return System().Raycast(origin, direction, maxDistance, layerMask, queryTriggers, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, bool queryTriggers) {
  return System().RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 center, float radius, int layerMask,
                                              bool queryTriggers) {
  return System().Overlap(physics::Shape::MakeSphere(center, radius), layerMask, queryTriggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents,
                                           Quaternion orientation, int layerMask,
                                           bool queryTriggers) {
  // The box axes must be unit length for half extents to measure world distance, so a scaled
  // quaternion is normalized first.
  return System().Overlap(physics::Shape::MakeBox(center, orientation.Normalized(), halfExtents),
                          layerMask, queryTriggers);
}

bool Physics::CheckPoint(Vector3 point, int layerMask, bool queryTriggers) {
  // A sphere of radius 0 is the point itself, so a collider counts when its shape holds or just
  // touches the point.
  return !System().Overlap(physics::Shape::MakeSphere(point, 0), layerMask, queryTriggers).empty();
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  System().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  return System().GetIgnoreLayerCollision(layer1, layer2);
}

void Physics::SyncTransforms() {
  System().SyncTransforms();
}

}  // namespace engine
