#pragma once
// World-space convex shapes and the exact tests between them that colliders, the character
// controller and queries share. All shapes only translate between two poses of a frame, so every
// distance below is convex in the time of a sweep, which the sweeps rely on.

#include "engine/core/Math.h"

namespace engine::physics {

enum class ShapeKind { Box, Sphere, Capsule };

struct Shape {
  ShapeKind kind = ShapeKind::Sphere;
  Vector3 center;  // box and sphere centre, capsule segment midpoint
  Vector3 axes[3] = {Vector3::Right(), Vector3::Up(), Vector3::Forward()};  // box, unit
  Vector3 half;      // box half extents along its axes
  Vector3 a, b;      // capsule segment ends (equal for a sphere-like capsule)
  float radius = 0;  // sphere and capsule

  static Shape MakeBox(Vector3 center, Quaternion rotation, Vector3 half);
  static Shape MakeSphere(Vector3 center, float radius);
  static Shape MakeCapsule(Vector3 a, Vector3 b, float radius);

  Bounds Aabb() const;
  Shape Translated(Vector3 d) const;
  bool IsFinite() const;
  // Nearest point of the solid shape (the point itself when inside).
  Vector3 ClosestPoint(Vector3 p) const;
  bool Contains(Vector3 p) const;
};

// Closest points of two segments; s and t are the parameters along each.
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t,
                           Vector3& c1, Vector3& c2);
Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);

// Squared distance from the segment a..b to the box; t is the segment parameter of the nearest
// point, onBox the nearest box point. Exact (piecewise quadratic minimum).
float SegmentBoxDistanceSq(Vector3 a, Vector3 b, const Shape& box, float& t, Vector3& onBox);

// A value that is zero or below exactly when the shapes overlap or touch; above zero it is the
// distance between them (a lower bound of it for two boxes).
float Separation(const Shape& s1, const Shape& s2);
inline bool Overlaps(const Shape& s1, const Shape& s2) {
  return Separation(s1, s2) <= 0.0f;
}

// Whether the shapes touch at any moment while s1 moves by d1 and s2 by d2, both ending at their
// given poses (so they start at -d1 and -d2).
bool SweptOverlaps(const Shape& s1, Vector3 d1, const Shape& s2, Vector3 d2);

// Distance from a capsule to a shape with the nearest points (on the capsule's segment and on
// the shape's surface or inside it); below zero when the capsule's core overlaps.
float CapsuleDistance(const Shape& capsule, const Shape& other, Vector3& onSegment,
                      Vector3& onOther);

// Direction and depth that push a capsule out of a shape it overlaps; false when they are apart.
bool CapsulePenetration(const Shape& capsule, const Shape& other, Vector3& direction, float& depth);

// First moment t in [0, 1] at which the capsule moving by motion comes within gap of the shape,
// with the contact normal (from the shape towards the capsule) and point. A capsule already
// within gap counts only when it moves towards the shape.
bool SweepCapsule(const Shape& capsule, Vector3 motion, const Shape& other, float gap, float& t,
                  Vector3& normal, Vector3& point);

// Ray from outside a shape; a ray starting inside does not hit it.
bool RaycastShape(const Shape& s, Vector3 origin, Vector3 direction, float maxDistance,
                  float& distance, Vector3& normal);

bool RayAabb(Vector3 origin, Vector3 direction, const Bounds& box, float& tEnter, float& tExit);

}  // namespace engine::physics
