/*
 * Answers how far apart shapes are, whether they overlap, and when a moving capsule or a ray meets
 * one. Spheres and capsules share one path, as a core segment with a radius (a sphere's has no
 * length), while boxes are handled in their own axes. The closest-point functions feed the signed
 * distances, where zero or less means touching, and the sweeps call those distances repeatedly
 * along the motion. The functions keep no state between calls; results come back through reference
 * parameters, which matter only when the call reports a hit.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics {

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Plain dot products give the coordinates only because the axes are unit length and perpendicular;
// ToWorld relies on the same.
Vector3 ToLocal(const Shape& box, Vector3 p) {
  Vector3 d = p - box.center;
  return {Vector3::Dot(d, box.axes[0]), Vector3::Dot(d, box.axes[1]), Vector3::Dot(d, box.axes[2])};
}

Vector3 ToWorld(const Shape& box, Vector3 l) {
  return box.center + box.axes[0] * l.x + box.axes[1] * l.y + box.axes[2] * l.z;
}

// Direction from the box's nearest point to p, built in box space so that a face contact gives
// exactly that face's axis.
Vector3 BoxNormal(const Shape& box, Vector3 p) {
  Vector3 l = ToLocal(box, p);
  Vector3 c = {Mathf::Clamp(l.x, -box.half.x, box.half.x),
               Mathf::Clamp(l.y, -box.half.y, box.half.y),
               Mathf::Clamp(l.z, -box.half.z, box.half.z)};
  // Zero on each axis where p lies between the two faces, so beside a face just one component is
  // left. A point inside the box gives the zero vector, which callers test for before using the
  // result.
  Vector3 d = l - c;
  Vector3 w = box.axes[0] * d.x + box.axes[1] * d.y + box.axes[2] * d.z;
  float m = w.Magnitude();
  return m > 0 ? w / m : Vector3::Zero();
}

// Negative when the shapes overlap: cores 0.7 apart with radii of 0.5 give -0.3.
float SegmentSegmentDistance(const Shape& c1, const Shape& c2) {
  float s, t;
  Vector3 p, q;
  ClosestSegmentSegment(c1.a, c1.b, c2.a, c2.b, s, t, p, q);
  return (p - q).Magnitude() - c1.radius - c2.radius;
}

// Never below -radius, because the core's distance stays 0 once it enters the box. The sign tells
// of overlap, but the value is no measure of depth; CapsulePenetration finds that.
float CapsuleBoxSeparation(const Shape& cap, const Shape& box) {
  float t;
  Vector3 q;
  return std::sqrt(SegmentBoxDistanceSq(cap.a, cap.b, box, t, q)) - cap.radius;
}

float BoxBoxSeparation(const Shape& b1, const Shape& b2) {
  Vector3 T = b2.center - b1.center;
  float best = -kInf;
  auto test = [&](Vector3 L) {
    float ra = b1.half.x * std::fabs(Vector3::Dot(b1.axes[0], L)) +
               b1.half.y * std::fabs(Vector3::Dot(b1.axes[1], L)) +
               b1.half.z * std::fabs(Vector3::Dot(b1.axes[2], L));
    float rb = b2.half.x * std::fabs(Vector3::Dot(b2.axes[0], L)) +
               b2.half.y * std::fabs(Vector3::Dot(b2.axes[1], L)) +
               b2.half.z * std::fabs(Vector3::Dot(b2.axes[2], L));
    best = std::max(best, std::fabs(Vector3::Dot(T, L)) - ra - rb);
  };
  for (int i = 0; i < 3; ++i) test(b1.axes[i]);
  for (int i = 0; i < 3; ++i) test(b2.axes[i]);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      Vector3 L = Vector3::Cross(b1.axes[i], b2.axes[j]);
      float m = L.Magnitude();
      // Parallel edges have no usable cross product, and the face axes already cover that case.
      // Dividing by m keeps the gap in world units, comparable with the others.
      if (m > 1e-5f) test(L / m);
    }
  }
  return best;
}

bool IsRound(const Shape& s) {
  return s.kind != ShapeKind::Box;
}

// Minimum of a convex function on [lo, hi] by golden sections, stopping early once the answer
// to "does it reach zero or below" is known; slope bounds how fast it can change.
template <class F>
bool ConvexReachesZero(F f, float lo, float hi, float flo, float fhi, float slope) {
  if (flo <= 0 || fhi <= 0) return true;
  // This ratio lets one inner sample serve again after the bracket shrinks, so each round costs
  // one call of f. On [0, 1] the samples are 0.382 and 0.618; if the first is lower, hi becomes
  // 0.618, 0.382 becomes the new x2 and only 0.236 is evaluated.
  const float phi = 0.6180339887f;
  float x1 = hi - phi * (hi - lo), x2 = lo + phi * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  for (int i = 0; i < 60; ++i) {
    if (f1 <= 0 || f2 <= 0) return true;
    // A convex function with this slope bound stays above this on the bracket.
    if (std::min(f1, f2) - slope * (hi - lo) > 0) return false;
    // For a convex f the minimum lies on the side of the lower sample, so the part beyond the
    // higher one can go.
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - phi * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + phi * (hi - lo);
      f2 = f(x2);
    }
  }
  // The bracket is tiny by now; a minimum within rounding of zero counts as a touch.
  return std::min(f1, f2) <= 1e-6f;
}

// Distance along a unit dir to the entry point, or -1 for a miss, a start inside or a sphere
// behind. From 5 away, straight at radius 1: b is -5, cc is 24, disc is 1 and the result is 4.
float RaySphere(Vector3 origin, Vector3 dir, Vector3 c, float r) {
  Vector3 m = origin - c;
  float b = Vector3::Dot(m, dir);
  float cc = Vector3::Dot(m, m) - r * r;
  if (cc <= 0) return -1;  // inside
  if (b > 0) return -1;
  float disc = b * b - cc;
  if (disc < 0) return -1;
  return -b - std::sqrt(disc);
}

}  // namespace

Shape Shape::MakeBox(Vector3 c, Quaternion rotation, Vector3 h) {
  Shape s;
  s.kind = ShapeKind::Box;
  s.center = c;
  s.axes[0] = rotation * Vector3::Right();
  s.axes[1] = rotation * Vector3::Up();
  s.axes[2] = rotation * Vector3::Forward();
  s.half = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
  // A box has no core segment, but Translated and IsFinite treat a and b alike for each kind, so
  // they must hold real values.
  s.a = s.b = c;
  return s;
}

Shape Shape::MakeSphere(Vector3 c, float r) {
  Shape s;
  s.kind = ShapeKind::Sphere;
  s.center = s.a = s.b = c;
  s.radius = std::fabs(r);
  return s;
}

Shape Shape::MakeCapsule(Vector3 a, Vector3 b, float r) {
  Shape s;
  s.kind = ShapeKind::Capsule;
  s.a = a;
  s.b = b;
  s.center = (a + b) * 0.5f;
  s.radius = std::fabs(r);
  return s;
}

Bounds Shape::Aabb() const {
  if (kind == ShapeKind::Box) {
    Vector3 e;
    for (int i = 0; i < 3; ++i) {
      // Each box axis adds the part of its half extent that points along world axis i. A box with
      // half extents of 1 turned 45 degrees about y reaches 0.707 + 0.707 = 1.414 in x.
      e[i] = std::fabs(axes[0][i]) * half.x + std::fabs(axes[1][i]) * half.y +
             std::fabs(axes[2][i]) * half.z;
    }
    return Bounds(center, e * 2.0f);
  }
  Vector3 r(radius, radius, radius);
  return Bounds::FromMinMax(Vector3::Min(a, b) - r, Vector3::Max(a, b) + r);
}

Shape Shape::Translated(Vector3 d) const {
  Shape s = *this;
  // Center and both ends must move together, since box code reads center and round code reads a
  // and b.
  s.center += d;
  s.a += d;
  s.b += d;
  return s;
}

bool Shape::IsFinite() const {
  if (!Finite(center) || !Finite(a) || !Finite(b) || !std::isfinite(radius)) return false;
  if (kind == ShapeKind::Box) {
    if (!Finite(half)) return false;
    for (const Vector3& ax : axes)
      if (!Finite(ax)) return false;
  }
  return true;
}

Vector3 Shape::ClosestPoint(Vector3 p) const {
  if (kind == ShapeKind::Box) {
    Vector3 l = ToLocal(*this, p);
    // Returns p itself, so an inside point picks up no rounding from the trip through box space.
    if (std::fabs(l.x) <= half.x && std::fabs(l.y) <= half.y && std::fabs(l.z) <= half.z) return p;
    l = {Mathf::Clamp(l.x, -half.x, half.x), Mathf::Clamp(l.y, -half.y, half.y),
         Mathf::Clamp(l.z, -half.z, half.z)};
    return ToWorld(*this, l);
  }
  Vector3 q = ClosestPointOnSegment(a, b, p);
  Vector3 v = p - q;
  float m = v.Magnitude();
  // Also catches m = 0, so the division below is never by zero.
  if (m <= radius) return p;
  return q + v * (radius / m);
}

bool Shape::Contains(Vector3 p) const {
  if (kind == ShapeKind::Box) {
    Vector3 l = ToLocal(*this, p);
    return std::fabs(l.x) <= half.x && std::fabs(l.y) <= half.y && std::fabs(l.z) <= half.z;
  }
  return (p - ClosestPointOnSegment(a, b, p)).SqrMagnitude() <= radius * radius;
}

Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p) {
  Vector3 ab = b - a;
  float len2 = ab.SqrMagnitude();
  // A sphere's core, or one nearly as short, counts as a single point.
  if (len2 <= 1e-12f) return a;
  float t = Mathf::Clamp01(Vector3::Dot(p - a, ab) / len2);
  return a + ab * t;
}

// s and t are the fractions along the first and second segment where they come closest, c1 and c2
// the points there. The infinite lines are solved first, then the answer is brought back onto the
// segments. Segments without length are handled apart, as their squared length would be a divisor.
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t,
                           Vector3& c1, Vector3& c2) {
  Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
  const float eps = 1e-12f;
  if (a <= eps && e <= eps) {
    s = t = 0;
  } else if (a <= eps) {
    s = 0;
    t = Mathf::Clamp01(f / e);
  } else {
    float c = Vector3::Dot(d1, r);
    if (e <= eps) {
      t = 0;
      s = Mathf::Clamp01(-c / a);
    } else {
      float b = Vector3::Dot(d1, d2);
      float denom = a * e - b * b;
      // Near-parallel segments have no single closest pair and the denominator vanishes; starting
      // from s = 0 still gives a valid pair once t is fitted.
      s = denom > eps * a * e ? Mathf::Clamp01((b * f - c * e) / denom) : 0.0f;
      t = (b * s + f) / e;
      // When t is cut to an end of the second segment, the old s no longer fits; it is solved
      // again for that fixed end.
      if (t < 0) {
        t = 0;
        s = Mathf::Clamp01(-c / a);
      } else if (t > 1) {
        t = 1;
        s = Mathf::Clamp01((b - c) / a);
      }
    }
  }
  c1 = p1 + d1 * s;
  c2 = p2 + d2 * t;
}

// Squared distance from a segment to a solid box, 0 when they meet. tOut is the fraction along the
// segment and onBox the matching box point in world space. Along the segment the squared distance
// is made of quadratic pieces that change where it crosses a face plane, so each piece is
// minimized on its own.
float SegmentBoxDistanceSq(Vector3 a, Vector3 b, const Shape& box, float& tOut, Vector3& onBox) {
  Vector3 la = ToLocal(box, a), lb = ToLocal(box, b);
  Vector3 d = lb - la;
  float e[3] = {box.half.x, box.half.y, box.half.z};
  // Both ends plus at most two crossings on each of three axes.
  float ts[8];
  int n = 0;
  ts[n++] = 0;
  ts[n++] = 1;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < 1e-12f) continue;
    for (float side : {-e[i], e[i]}) {
      float t = (side - la[i]) / d[i];
      if (t > 0 && t < 1) ts[n++] = t;
    }
  }
  // At most eight values: an insertion sort (std::sort trips a false bounds warning here).
  for (int i = 1; i < n; ++i)
    for (int j = i; j > 0 && ts[j - 1] > ts[j]; --j) std::swap(ts[j - 1], ts[j]);
  // Squared distance to the box at t, summed from how far the point sticks out on each axis.
  auto excess = [&](float t) {
    float f = 0;
    for (int i = 0; i < 3; ++i) {
      float x = la[i] + d[i] * t;
      float o = x > e[i] ? x - e[i] : (x < -e[i] ? x + e[i] : 0.0f);
      f += o * o;
    }
    return f;
  };
  float bestT = 0, best = excess(0);
  for (int k = 0; k + 1 < n; ++k) {
    float t0 = ts[k], t1 = ts[k + 1];
    if (t1 <= t0) continue;
    // No crossing lies inside an interval, so its midpoint tells which axes stick out over the
    // whole of it.
    float tm = (t0 + t1) * 0.5f;
    // Inside one interval each axis stays below, inside or above its slab: one quadratic.
    float A = 0, B = 0;
    for (int i = 0; i < 3; ++i) {
      float x = la[i] + d[i] * tm;
      float off;
      if (x > e[i])
        off = la[i] - e[i];
      else if (x < -e[i])
        off = la[i] + e[i];
      else
        continue;
      A += d[i] * d[i];
      B += 2 * d[i] * off;
    }
    // The vertex of the quadratic, held to its interval. From (3, 0, 0) to (0, 3, 0) past a box of
    // half size 1, the middle interval runs from 0.333 to 0.667 with A = 18 and B = -18, so t =
    // 0.5 and the squared distance is 0.5. With A = 0 the distance is constant there and either
    // end will do.
    float t = A > 0 ? Mathf::Clamp(-B / (2 * A), t0, t1) : t1;
    float f = excess(t);
    if (f < best) {
      best = f;
      bestT = t;
    }
    float f1 = excess(t1);
    if (f1 < best) {
      best = f1;
      bestT = t1;
    }
  }
  tOut = bestT;
  Vector3 p = la + d * bestT;
  Vector3 c = {Mathf::Clamp(p.x, -e[0], e[0]), Mathf::Clamp(p.y, -e[1], e[1]),
               Mathf::Clamp(p.z, -e[2], e[2])};
  onBox = ToWorld(box, c);
  return best;
}

// Compare the result with zero, or use it as a bound on how soon shapes can touch. Its size means
// different things by pair: box pairs may report less than the true distance.
float Separation(const Shape& s1, const Shape& s2) {
  bool r1 = IsRound(s1), r2 = IsRound(s2);
  if (r1 && r2) return SegmentSegmentDistance(s1, s2);
  if (r1) return CapsuleBoxSeparation(s1, s2);
  if (r2) return CapsuleBoxSeparation(s2, s1);
  return BoxBoxSeparation(s1, s2);
}

// The shapes are passed where their moves ended, and d1 and d2 are the moves that brought them
// there. Only the relative motion r counts, so s2 is held still and s1 is taken back along r. Gaps
// of 3 before and 4 after a relative move of 5 cannot close: the least possible is (3 + 4 - 5) / 2
// = 1.
bool SweptOverlaps(const Shape& s1, Vector3 d1, const Shape& s2, Vector3 d2) {
  Vector3 r = d1 - d2;
  float g1 = Separation(s1, s2);
  if (g1 <= 0) return true;
  float len = r.Magnitude();
  // Without relative motion the end pose, already found clear, stands for the whole move.
  if (len < 1e-6f) return false;
  float g0 = Separation(s1.Translated(-r), s2);
  if (g0 <= 0) return true;
  // Both separations change at most len over the sweep.
  if ((g0 + g1 - len) * 0.5f > 0) return false;
  // t = 0 is the pose before the move and t = 1 the pose given, matching the order of g0 and g1 in
  // the call below.
  auto g = [&](float t) { return Separation(s1.Translated(r * (t - 1.0f)), s2); };
  return ConvexReachesZero(g, 0.0f, 1.0f, g0, g1, len);
}

// Signed surface distance. onSegment lies on the capsule's core, not on its skin, while onOther
// lies on the other shape; SweepCapsule builds normals from the pair.
float CapsuleDistance(const Shape& cap, const Shape& other, Vector3& onSegment, Vector3& onOther) {
  if (IsRound(other)) {
    float s, t;
    Vector3 p, q;
    ClosestSegmentSegment(cap.a, cap.b, other.a, other.b, s, t, p, q);
    Vector3 v = p - q;
    float m = v.Magnitude();
    onSegment = p;
    // When the capsule's core point is already inside the other round shape, onOther stops at that
    // point instead of passing it.
    onOther = m > 1e-9f ? q + v * (std::min(other.radius, m) / m) : q;
    return m - other.radius - cap.radius;
  }
  float t;
  Vector3 q;
  float dsq = SegmentBoxDistanceSq(cap.a, cap.b, other, t, q);
  onSegment = cap.a + (cap.b - cap.a) * t;
  onOther = q;
  return std::sqrt(dsq) - cap.radius;
}

// direction is the unit way to push cap out of other, and depth how far. Returns false when they
// only touch or are apart.
bool CapsulePenetration(const Shape& cap, const Shape& other, Vector3& direction, float& depth) {
  if (IsRound(other)) {
    float s, t;
    Vector3 p, q;
    ClosestSegmentSegment(cap.a, cap.b, other.a, other.b, s, t, p, q);
    Vector3 v = p - q;
    float m = v.Magnitude();
    float pen = cap.radius + other.radius - m;
    if (pen <= 0) return false;
    // Crossing cores leave no direction to prefer, so the capsule goes up.
    direction = m > 1e-6f ? v / m : Vector3::Up();
    depth = pen;
    return true;
  }
  float t;
  Vector3 q;
  float dsq = SegmentBoxDistanceSq(cap.a, cap.b, other, t, q);
  // The core is still outside and just the rounded skin overlaps, so the nearest box point gives
  // an exact direction.
  if (dsq > 1e-10f) {
    float m = std::sqrt(dsq);
    float pen = cap.radius - m;
    if (pen <= 0) return false;
    Vector3 p = cap.a + (cap.b - cap.a) * t;
    direction = BoxNormal(other, p);
    if (direction == Vector3::Zero()) direction = (p - q) / m;
    depth = pen;
    return true;
  }
  // The core reaches into the box: leave along the box axis that needs the shortest push.
  Vector3 mid = (cap.a + cap.b) * 0.5f, halfSeg = (cap.b - cap.a) * 0.5f;
  float best = kInf;
  for (int i = 0; i < 3; ++i) {
    float c = Vector3::Dot(mid - other.center, other.axes[i]);
    float reach = std::fabs(Vector3::Dot(halfSeg, other.axes[i])) + cap.radius;
    // The push that clears the capsule along this axis. An upright capsule of radius 0.5 and half
    // core 0.5, centered 1.2 above the middle of a box of half size 1, needs 1 + 1 - 1.2 = 0.8
    // upward but 1.5 sideways, so it leaves upward.
    float overlap = other.half[i] + reach - std::fabs(c);
    if (overlap < best) {
      best = overlap;
      direction = other.axes[i] * (c >= 0 ? 1.0f : -1.0f);
    }
  }
  depth = std::max(best, 0.0f);
  return true;
}

// Finds the first fraction of motion at which cap comes within gap of other. It advances by the
// free distance over and over, and falls back to a search when a shallow approach makes those
// steps too small. point is on the other shape and normal points from it to the capsule.
bool SweepCapsule(const Shape& cap, Vector3 motion, const Shape& other, float gap, float& tHit,
                  Vector3& normal, Vector3& point) {
  const float tol = 1e-4f;
  float len = motion.Magnitude();
  Vector3 p, q;
  // Reads p and q as the latest CapsuleDistance call left them, so that call must be for the same
  // pose as c. When the core is at or below skin depth, the penetration direction takes over.
  auto contactNormal = [&](const Shape& c, float d) {
    if (d > 1e-6f) {
      if (!IsRound(other)) {
        Vector3 n = BoxNormal(other, p);
        if (n != Vector3::Zero()) return n;
      }
      return (p - q).Normalized();
    }
    Vector3 dir;
    float depth;
    if (CapsulePenetration(c, other, dir, depth)) return dir;
    return (p - q).Normalized();
  };
  float d = CapsuleDistance(cap, other, p, q);
  if (d <= gap + tol) {
    Vector3 n = contactNormal(cap, d);
    // Already within the gap, only motion into the surface is blocked. A capsule resting on the
    // ground can thus slide along it or lift off; without this test it would stick.
    if (Vector3::Dot(motion, n) < -1e-7f * len) {
      tHit = 0;
      normal = n;
      point = q;
      return true;
    }
    return false;
  }
  if (len < 1e-7f) return false;
  // The distance shrinks at most len per unit of t, so these steps never pass the contact.
  float t = 0;
  bool found = false;
  for (int k = 0; k < 48; ++k) {
    // With 2 of free distance and a motion of length 4, t advances by 0.5.
    t += (d - gap) / len;
    // The step would pass the end of the motion, so the end pose alone decides whether there is a
    // hit.
    if (t >= 1.0f) {
      Shape end = cap.Translated(motion);
      d = CapsuleDistance(end, other, p, q);
      if (d > gap + tol) return false;
      t = 1.0f;
      found = true;
      break;
    }
    d = CapsuleDistance(cap.Translated(motion * t), other, p, q);
    if (d <= gap + tol) {
      found = true;
      break;
    }
  }
  if (!found) {
    // A grazing approach: bracket the first contact by bisection, if there is one.
    auto f = [&](float x) {
      Vector3 pp, qq;
      return CapsuleDistance(cap.Translated(motion * x), other, pp, qq) - gap;
    };
    // lo is the last pose reached and still clear. If the end pose is clear too, a contact can
    // exist only around a minimum between them, which the golden sections look for.
    float lo = t, hi = 1.0f;
    if (f(hi) > 0) {
      // The minimum may lie inside the bracket.
      float a = lo, b = hi;
      const float phi = 0.6180339887f;
      for (int i = 0; i < 40; ++i) {
        float x1 = b - phi * (b - a), x2 = a + phi * (b - a);
        if (f(x1) < f(x2))
          b = x2;
        else
          a = x1;
      }
      hi = (a + b) * 0.5f;
      // Even the closest pose keeps its distance, so the capsule passes by.
      if (f(hi) > tol) return false;
    }
    // Keeps lo clear and hi in contact while halving the interval, closing in on the first
    // contact.
    for (int i = 0; i < 40; ++i) {
      float m = (lo + hi) * 0.5f;
      if (f(m) > tol)
        lo = m;
      else
        hi = m;
    }
    // The clear side is taken, so the capsule stops before the contact. The distance is measured
    // again because contactNormal needs p and q for this pose.
    t = lo;
    d = CapsuleDistance(cap.Translated(motion * t), other, p, q);
  }
  tHit = t;
  normal = contactNormal(cap.Translated(motion * t), d);
  point = q;
  return true;
}

// tEnter and tExit are in multiples of dir. A start inside the box gives a negative tEnter and
// still counts; the caller applies its own distance limit.
bool RayAabb(Vector3 origin, Vector3 dir, const Bounds& box, float& tEnter, float& tExit) {
  Vector3 mn = box.Min(), mx = box.Max();
  float t0 = -kInf, t1 = kInf;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to these faces never crosses them: it either runs between them all along or
    // misses.
    if (std::fabs(dir[i]) < 1e-12f) {
      if (origin[i] < mn[i] || origin[i] > mx[i]) return false;
      continue;
    }
    float inv = 1.0f / dir[i];
    float a = (mn[i] - origin[i]) * inv, b = (mx[i] - origin[i]) * inv;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  tEnter = t0;
  tExit = t1;
  return t1 >= 0;
}

// dir must be unit length, since distance is compared with maxDistance and RaySphere assumes it. A
// start inside the shape gives no hit.
bool RaycastShape(const Shape& s, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
                  Vector3& normal) {
  if (s.kind == ShapeKind::Box) {
    Vector3 o = ToLocal(s, origin);
    Vector3 d = {Vector3::Dot(dir, s.axes[0]), Vector3::Dot(dir, s.axes[1]),
                 Vector3::Dot(dir, s.axes[2])};
    float tmin = -kInf, tmax = kInf;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
      float h = s.half[i];
      if (std::fabs(d[i]) < 1e-12f) {
        if (std::fabs(o[i]) > h) return false;
        continue;
      }
      float t1 = (-h - o[i]) / d[i], t2 = (h - o[i]) / d[i];
      // The ray enters by the low face unless the swap shows it travels the other way. From x = -3
      // along +x at half size 1, t1 = 2 and t2 = 4, so the hit is at 2 with the normal along -x.
      float sg = -1;
      if (t1 > t2) {
        std::swap(t1, t2);
        sg = 1;
      }
      // The last slab entered is where the ray meets the box, so its axis gives the normal.
      if (t1 > tmin) {
        tmin = t1;
        axis = i;
        sign = sg;
      }
      tmax = std::min(tmax, t2);
      if (tmin > tmax) return false;
    }
    // A negative tmin means the ray starts inside the box or has it behind.
    if (axis < 0 || tmin < 0 || tmin > maxDistance) return false;
    distance = tmin;
    normal = s.axes[axis] * sign;
    return true;
  }
  float best = kInf;
  Vector3 bestNormal;
  if ((origin - ClosestPointOnSegment(s.a, s.b, origin)).SqrMagnitude() <= s.radius * s.radius)
    return false;
  // The round ends are tested as full spheres; the nearest hit of these and the side wins. For a
  // sphere both centers are the same.
  for (Vector3 c : {s.a, s.b}) {
    float t = RaySphere(origin, dir, c, s.radius);
    if (t >= 0 && t < best) {
      best = t;
      bestNormal = (origin + dir * t - c).Normalized();
    }
  }
  Vector3 ab = s.b - s.a;
  float len = ab.Magnitude();
  if (len > 1e-6f) {
    Vector3 u = ab / len, m = origin - s.a;
    // Without their parts along the axis, ray and capsule side become a line and a circle in a
    // plane.
    Vector3 dp = dir - u * Vector3::Dot(dir, u), mp = m - u * Vector3::Dot(m, u);
    float A = dp.SqrMagnitude(), B = 2 * Vector3::Dot(mp, dp),
          C = mp.SqrMagnitude() - s.radius * s.radius;
    float disc = B * B - 4 * A * C;
    // A ray along the axis has no A and can only meet the round ends.
    if (A > 1e-12f && disc >= 0) {
      float t = (-B - std::sqrt(disc)) / (2 * A);
      // The side exists only between the two ends; beyond them the end spheres answer.
      float along = Vector3::Dot(m + dir * t, u);
      if (t >= 0 && along >= 0 && along <= len && t < best) {
        best = t;
        bestNormal = (mp + dp * t).Normalized();
      }
    }
  }
  if (best > maxDistance) return false;
  distance = best;
  normal = bestNormal;
  return true;
}

}  // namespace engine::physics
