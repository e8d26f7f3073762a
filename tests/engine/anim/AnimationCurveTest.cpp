/*
 * Checks keyframe curves by value alone, without a world or fixture: interpolation between keys,
 * the ready-made shapes, times outside the keys, and a trip through JSON. Each test builds its own
 * curves and compares them with numbers worked out by hand, so the tests share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Archive.h"

using namespace engine;

namespace {

TEST(AnimationCurveTest, HermiteMatchesHandComputedValues) {
  // (0, 0) leaving with slope 2, (2, 4) arriving with slope -1; dt = 2.
  // value = h00*v0 + h10*dt*m0 + h01*v1 + h11*dt*m1, s = t / dt.
  AnimationCurve c({Keyframe(0, 0, 0, 2), Keyframe(2, 4, -1, 0)});
  struct Case {
    float t, expected;
  } cases[] = {
      {0.0f, 0.0f},     {0.5f, 1.28125f},  // s .25: .140625*4 + .15625*4 + .046875*2
      {1.0f, 2.75f},                       // s .5:  .125*4 + .5*4 + .125*2
      {1.5f, 3.84375f},                    // s .75: .046875*4 + .84375*4 + .140625*2
      {2.0f, 4.0f},
  };
  for (const Case& k : cases) EXPECT_FLOAT_EQ(c.Evaluate(k.t), k.expected) << "t=" << k.t;

  // Three keys: the middle segment uses its own two keys only.
  AnimationCurve three({Keyframe(0, 0), Keyframe(1, 1, 0, 0), Keyframe(3, 0, 1, 1)});
  // Segment 1..3, s = .5: .5*1 + .125*2*0 + .5*0 - .125*2*1 = .25
  EXPECT_FLOAT_EQ(three.Evaluate(2.0f), 0.25f);
}

TEST(AnimationCurveTest, BuildersAndSpecialCurves) {
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 0, 2, 10).Evaluate(0.5f), 2.5f);
  EXPECT_FLOAT_EQ(AnimationCurve::Linear(1, 5, 3, 1).Evaluate(2.0f), 3.0f);
  // Flat tangents give the smooth step 3s^2 - 2s^3.
  EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 0.15625f);
  // Halfway, 3s^2 - 2s^3 is .75 - .25 = .5, so the value is 2 + .5*4 = 4.
  EXPECT_FLOAT_EQ(AnimationCurve::EaseInOut(0, 2, 4, 6).Evaluate(2.0f), 4.0f);
  EXPECT_FLOAT_EQ(AnimationCurve::Constant(0, 5, 7).Evaluate(3.3f), 7.0f);

  EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
  // A lone key answers for any time. NaN compares false with every number, so this result must not
  // hang on finding a segment.
  AnimationCurve single;
  single.AddKey(2, 9);
  EXPECT_EQ(single.Evaluate(-100.0f), 9.0f);
  EXPECT_EQ(single.Evaluate(std::nanf("")), 9.0f);

  // An infinite tangent makes the segment a step: the left value holds until the next key's own
  // time, where the new value already counts. Put into the Hermite sum, infinity would give no
  // usable number.
  const float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, inf, 0)});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);

  // Keys added out of order are kept in order; a key at an existing time replaces it.
  AnimationCurve added;
  added.AddKey(Keyframe(2, 20));
  added.AddKey(Keyframe(0, 0));
  // The returned index is the key's place in time order: 1, after the key at 0.
  EXPECT_EQ(added.AddKey(Keyframe(2, 30)), 1);
  ASSERT_EQ(added.length(), 2);
  EXPECT_EQ(added[1].value, 30.0f);
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
  // The curve is the line value = time on 0..1, so each expected value is the wrapped time itself.
  // The last row mixes the modes: at -0.25 PingPong mirrors to 0.25, while Loop would give 0.75,
  // so the pre mode must be the one used.
  struct Case {
    WrapMode pre, post;
    float t, expected;
  } cases[] = {
      {WrapMode::ClampForever, WrapMode::ClampForever, 2.0f, 1.0f},
      {WrapMode::ClampForever, WrapMode::ClampForever, -1.0f, 0.0f},
      {WrapMode::Once, WrapMode::Once, 1.5f, 1.0f},
      {WrapMode::Loop, WrapMode::Loop, 1.25f, 0.25f},
      {WrapMode::Loop, WrapMode::Loop, -0.25f, 0.75f},
      {WrapMode::Loop, WrapMode::Loop, 7.5f, 0.5f},
      {WrapMode::PingPong, WrapMode::PingPong, 1.25f, 0.75f},
      {WrapMode::PingPong, WrapMode::PingPong, 2.25f, 0.25f},
      {WrapMode::PingPong, WrapMode::Loop, -0.25f, 0.25f},
  };
  for (const Case& k : cases) {
    AnimationCurve c = AnimationCurve::Linear(0, 0, 1, 1);
    c.preWrapMode = k.pre;
    c.postWrapMode = k.post;
    EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5f)
        << "t=" << k.t << " pre " << EnumName(k.pre) << " post " << EnumName(k.post);
  }
}

struct CurveHolder {
  AnimationCurve curve;
  template <class A>
  void Fields(A& a) {
    a("curve", curve);
  }
};

TEST(AnimationCurveTest, FieldsRoundTripAndSortKeys) {
  CurveHolder h;
  ASSERT_TRUE(FromJsonOverwrite(R"({"curve": {"keys": [
      {"time": 1, "value": 10, "inTangent": 0, "outTangent": 0},
      {"time": 0, "value": 0, "inTangent": 0, "outTangent": 0}],
      "postWrapMode": "Loop"}})",
                                h));
  ASSERT_EQ(h.curve.length(), 2);
  EXPECT_EQ(h.curve[0].time, 0.0f);
  EXPECT_EQ(h.curve.postWrapMode, WrapMode::Loop);
  // 1.5 loops to 0.5, halfway between 0 and 10.
  EXPECT_FLOAT_EQ(h.curve.Evaluate(1.5f), 5.0f);

  CurveHolder copy;
  ASSERT_TRUE(FromJsonOverwrite(ToJson(h), copy));
  // Exact equality needs the JSON text to keep every float bit. 1.7 lies past the last key, so it
  // also shows the Loop mode survived: 7.84 looped, 10 if clamped.
  for (float t : {0.1f, 0.5f, 1.7f}) EXPECT_EQ(copy.curve.Evaluate(t), h.curve.Evaluate(t));
}

}  // namespace
