/*
 * Checks distances, overlaps, sweeps and rays between boxes, spheres and capsules. The distance
 * tests draw random shapes and compare the fast result with a slow sampled one, whose tolerance
 * follows from the spacing of the samples. The sweep and ray tests use simple placed shapes whose
 * answers can be worked out by hand. Sampled distances to a box rest on Shape::ClosestPoint, so a
 * change there moves the reference too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/physics/Geometry.h"

using namespace engine;
using namespace engine::physics;

namespace {

// The seed is fixed and each test makes its own generator, so a failing case number can be run
// again. Adding or reordering a draw changes all the shapes that follow it.
struct Rng {
  std::mt19937 gen{12345};
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(gen); }
  Vector3 Point(float r) { return {Uniform(-r, r), Uniform(-r, r), Uniform(-r, r)}; }
  Quaternion Rotation() {
    return Quaternion::Euler(Uniform(-180, 180), Uniform(-180, 180), Uniform(-180, 180));
  }
  Shape AnyShape() {
    switch (gen() % 3) {
      case 0:
        return Shape::MakeBox(Point(3), Rotation(),
                              {Uniform(0.1f, 2), Uniform(0.1f, 2), Uniform(0.1f, 2)});
      case 1:
        return Shape::MakeSphere(Point(3), Uniform(0.1f, 1.5f));
      default: {
        // The two ends lie at equal distances on either side of c, so c is the middle and the core
        // is twice as long as d.
        Vector3 c = Point(3), d = Point(1.5f);
        return Shape::MakeCapsule(c - d, c + d, Uniform(0.1f, 1));
      }
    }
  }
};

float PointBoxDistance(const Shape& box, Vector3 p) {
  return (box.ClosestPoint(p) - p).Magnitude();
}

// Sampled distance between two shapes: the closest of many surface points of one to the other.
float SampledDistance(const Shape& s, const Shape& other, Rng& rng) {
  float best = INFINITY;
  for (int i = 0; i < 1500; ++i) {
    Vector3 p;
    if (s.kind == ShapeKind::Box) {
      // Each coordinate runs over the whole range from -1 to 1, so samples fill the box and do not
      // just cover its faces. Overlapping boxes can therefore yield a distance of zero.
      Vector3 l = {rng.Uniform(-1, 1), rng.Uniform(-1, 1), rng.Uniform(-1, 1)};
      p = s.center + s.axes[0] * (l.x * s.half.x) + s.axes[1] * (l.y * s.half.y) +
          s.axes[2] * (l.z * s.half.z);
    } else {
      Vector3 dir = rng.Point(1).Normalized();
      p = Vector3::Lerp(s.a, s.b, rng.Uniform(0, 1)) + dir * (s.radius * rng.Uniform(0, 1));
    }
    // Every sample belongs to s, so the result can be above the true distance but not below it,
    // apart from rounding.
    best = std::min(best, (other.ClosestPoint(p) - p).Magnitude());
  }
  return best;
}

TEST(GeometryTest, SegmentToBoxDistanceIsTheTrueMinimum) {
  Rng rng;
  for (int i = 0; i < 300; ++i) {
    Shape box =
        Shape::MakeBox(rng.Point(2), rng.Rotation(),
                       {rng.Uniform(0.05f, 2), rng.Uniform(0.05f, 2), rng.Uniform(0.05f, 2)});
    Vector3 a = rng.Point(5), b = rng.Point(5);
    float t;
    Vector3 q;
    float exact = std::sqrt(SegmentBoxDistanceSq(a, b, box, t, q));
    float sampled = INFINITY;
    for (int k = 0; k <= 1000; ++k)
      sampled = std::min(sampled, PointBoxDistance(box, Vector3::Lerp(a, b, k / 1000.0f)));
    // The spacing of the samples. Moving a point by some length changes its distance to the box by
    // no more than that length, so the sampled minimum is at most one step too large. The exact
    // value must lie within that band.
    float step = (b - a).Magnitude() / 1000;
    ASSERT_LE(exact, sampled + 1e-4f) << "case " << i;
    ASSERT_GE(exact, sampled - step - 1e-4f) << "case " << i;
    // The reported points are the pair at that distance.
    ASSERT_NEAR((Vector3::Lerp(a, b, t) - q).Magnitude(), exact, 1e-3f) << "case " << i;
  }
}

// Reference distance of a round shape to another shape by a fine walk along its core segment
// (and the other's, when round too); never below the truth, at most a step above it.
float WalkedDistance(const Shape& round, const Shape& other, float& slack) {
  const int n = 120;
  float best = INFINITY;
  // Spheres go through the same code as capsules, with a core from a to b. The second length
  // counts only when the other shape is round.
  float len1 = (round.b - round.a).Magnitude(), len2 = (other.b - other.a).Magnitude();
  bool otherRound = other.kind != ShapeKind::Box;
  // The largest error of the walk: one step along each core that is walked.
  slack = len1 / n + (otherRound ? len2 / n : 0);
  for (int i = 0; i <= n; ++i) {
    Vector3 p = Vector3::Lerp(round.a, round.b, i / float(n));
    if (!otherRound) {
      best = std::min(best, PointBoxDistance(other, p) - round.radius);
      continue;
    }
    for (int j = 0; j <= n; ++j) {
      Vector3 q = Vector3::Lerp(other.a, other.b, j / float(n));
      // Distance between the core points less both radii, so it turns negative when the shapes
      // overlap.
      best = std::min(best, (p - q).Magnitude() - round.radius - other.radius);
    }
  }
  return best;
}

TEST(GeometryTest, SeparationAgreesWithReferenceDistances) {
  Rng rng;
  int overlaps = 0, apart = 0;
  for (int i = 0; i < 200; ++i) {
    Shape s1 = rng.AnyShape(), s2 = rng.AnyShape();
    float sep = Separation(s1, s2);
    // The order of the arguments must not matter, though different shape kinds may take different
    // paths.
    ASSERT_NEAR(sep, Separation(s2, s1), 1e-5f);
    (sep <= 0 ? overlaps : apart)++;
    if (s1.kind == ShapeKind::Box && s2.kind == ShapeKind::Box) {
      // For two boxes a lower bound of the distance, and overlapping when a point is shared.
      float sampled = SampledDistance(s1, s2, rng);
      EXPECT_LE(sep, sampled + 1e-3f) << "case " << i;
      // Exactly zero means a sampled point is its own closest point in the other box, so both
      // boxes hold it. A small positive value proves nothing, so only the upper bound is checked
      // then.
      if (sampled == 0) {
        EXPECT_LE(sep, 0.0f) << "case " << i;
      }
      continue;
    }
    const Shape& round = s1.kind != ShapeKind::Box ? s1 : s2;
    // Compared by address, since the round shape may be either one. When both are round, the first
    // is walked as round and the second is the other.
    const Shape& other = &round == &s1 ? s2 : s1;
    float slack;
    float ref = WalkedDistance(round, other, slack);
    // Overlap depth is not a distance: compare only the sign there.
    if (ref <= 0) {
      EXPECT_LE(sep, slack + 1e-4f) << "case " << i;
    } else {
      // The truth lies between ref - slack and ref, and the separation must fall in the same band.
      EXPECT_LE(sep, ref + 1e-4f) << "case " << i;
      EXPECT_GE(sep, ref - slack - 1e-4f) << "case " << i;
    }
  }
  // Guards the test itself: if the random shapes nearly all overlapped or all stood apart, half of
  // the checks above would hardly run.
  EXPECT_GT(overlaps, 20);
  EXPECT_GT(apart, 20);
}

TEST(GeometryTest, SweepsFindThinVolumesOnTheWayAndMissNearOnes) {
  Shape slab = Shape::MakeBox({0, 0, 0}, Quaternion::Identity(), {2, 2, 0.25f});
  struct Case {
    const char* name;
    // It starts at this place minus the motion. The first sphere goes from z -5 to 5 and is clear
    // of the slab at both ends, so looking only at the end would miss it.
    Shape mover;  // at the end of the sweep
    Vector3 motion;
    bool touches;
  };
  Case cases[] = {
      {"sphere straight through", Shape::MakeSphere({0, 0, 5}, 0.5f), {0, 0, 10}, true},
      {"capsule straight through",
       Shape::MakeCapsule({0, -1, 5}, {0, 1, 5}, 0.5f),
       {0, 0, 10},
       true},
      {"box straight through",
       Shape::MakeBox({0, 0, 5}, Quaternion::Identity(), {0.5f, 0.5f, 0.5f}),
       {0, 0, 10},
       true},
      {"diagonal clipping a corner", Shape::MakeSphere({3, 0, 5}, 0.5f), {2, 0, 10}, true},
      {"passing beside", Shape::MakeSphere({2.6f, 0, 5}, 0.5f), {0, 0, 10}, false},
      {"stopping short", Shape::MakeSphere({0, 0, -0.8f}, 0.5f), {0, 0, 4}, false},
      {"rotated box beside",
       Shape::MakeBox({3.4f, 0, 5}, Quaternion::Euler(0, 45, 0), {0.5f, 0.5f, 0.5f}),
       {0, 0, 10},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The misses are close. The sphere beside reaches in to x 2.6 - 0.5 = 2.1 against the slab's
    // edge at 2, and the one stopping short ends with its front at z -0.3 before the face at
    // -0.25.
    EXPECT_EQ(SweptOverlaps(c.mover, c.motion, slab, {}), c.touches);
    // Moving the volume instead of the mover is the same meeting.
    EXPECT_EQ(SweptOverlaps(slab, -c.motion, c.mover, {}), c.touches);
  }
}

TEST(GeometryTest, CapsuleSweepStopsAtTheGapAndIgnoresWhatItLeaves) {
  Shape wall = Shape::MakeBox({5.5f, 0, 0}, Quaternion::Identity(), {0.5f, 5, 5});
  Shape cap = Shape::MakeCapsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f);
  float t;
  Vector3 n, p;
  ASSERT_TRUE(SweepCapsule(cap, {10, 0, 0}, wall, 0.1f, t, n, p));
  // t is a fraction of the motion, so it is multiplied by the length 10. The wall's face is at x
  // 5; taking off the radius and the gap leaves 4.4.
  EXPECT_NEAR(t * 10, 5 - 0.5f - 0.1f, 2e-4f);
  EXPECT_EQ(n, Vector3(-1, 0, 0));
  EXPECT_NEAR(p.x, 5, 1e-5f);
  // Resting at the gap: pushing in is blocked at once, sliding along or leaving is free.
  Shape resting = cap.Translated({4.4f, 0, 0});
  ASSERT_TRUE(SweepCapsule(resting, {1, 0, 0}, wall, 0.1f, t, n, p));
  EXPECT_EQ(t, 0.0f);
  EXPECT_FALSE(SweepCapsule(resting, {0, 0, 3}, wall, 0.1f, t, n, p));
  EXPECT_FALSE(SweepCapsule(resting, {-1, 0, 0}, wall, 0.1f, t, n, p));
  // A grazing approach still finds the contact.
  ASSERT_TRUE(SweepCapsule(cap, {100, 0, 0.001f}, wall, 0.1f, t, n, p));
  EXPECT_NEAR(t * 100, 4.4f, 1e-3f);
  // Into a round obstacle, the normal points back from its centre.
  Shape post = Shape::MakeCapsule({3, -2, 0.3f}, {3, 2, 0.3f}, 1);
  ASSERT_TRUE(SweepCapsule(cap, {10, 0, 0}, post, 0, t, n, p));
  EXPECT_NEAR(n.y, 0, 1e-4f);
  EXPECT_LT(n.x, -0.9f);
  EXPECT_LT(n.z, 0);
}

TEST(GeometryTest, RaysEnterShapesFromOutsideOnly) {
  struct Case {
    const char* name;
    Shape shape;
    Vector3 origin, dir;
    bool hits;
    // Distance and normal are compared only for hits; a miss leaves the loop before they are read.
    float distance;
    Vector3 normal;
  };
  Shape box = Shape::MakeBox({0, 0, 0}, Quaternion::Identity(), {1, 2, 3});
  Shape ball = Shape::MakeSphere({0, 0, 0}, 2);
  Shape pill = Shape::MakeCapsule({0, -2, 0}, {0, 2, 0}, 1);
  Case cases[] = {
      {"box top", box, {0, 10, 0}, {0, -1, 0}, true, 8, {0, 1, 0}},
      {"box side", box, {-5, 0, 1}, {1, 0, 0}, true, 4, {-1, 0, 0}},
      {"box missed", box, {-5, 0, 4}, {1, 0, 0}, false, 0, {}},
      {"box from inside", box, {0, 0, 0}, {1, 0, 0}, false, 0, {}},
      {"ball", ball, {0, 0, -7}, {0, 0, 1}, true, 5, {0, 0, -1}},
      {"ball behind", ball, {0, 0, 7}, {0, 0, 1}, false, 0, {}},
      {"pill side", pill, {5, 1, 0}, {-1, 0, 0}, true, 4, {1, 0, 0}},
      {"pill cap", pill, {0, 10, 0}, {0, -1, 0}, true, 7, {0, 1, 0}},
      {"pill from inside", pill, {0, 2.5f, 0}, {0, 1, 0}, false, 0, {}},
      {"too far", pill, {0, 10, 0}, {0, -1, 0}, false, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float d;
    Vector3 n;
    // The limit is chosen by the case's name, so renaming that case would change its result. It is
    // the same ray as the pill cap, which hits at 10 - 3 = 7, beyond 6.5.
    float maxDistance = std::string(c.name) == "too far" ? 6.5f : 100;
    ASSERT_EQ(RaycastShape(c.shape, c.origin, c.dir, maxDistance, d, n), c.hits);
    if (!c.hits) continue;
    EXPECT_NEAR(d, c.distance, 1e-4f);
    EXPECT_NEAR((n - c.normal).Magnitude(), 0, 1e-4f);
  }
}

}  // namespace
