// The lottery wheel's draw and turn: the draw table with a seeded source (weights summed,
// truncated, slot 0 taking r = 0 even at weight 0), the stop point inside a slot, the pointer's
// swing, and the turn's speed profile, which ends exactly where it was sent.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "src/rewards/WheelTurn.h"

namespace {

TEST(WheelDrawTest, SlotsComeInProportionToTheirShareOfTheDrawnRange) {
  struct Case {
    std::vector<float> weights;
    std::vector<double> shares;  // of the draws 0 .. (int)total
  } cases[] = {
      {{1, 1, 2}, {2 / 5.0, 1 / 5.0, 2 / 5.0}},  // r 0,1 | 2 | 3,4
      {{0, 5}, {1 / 6.0, 5 / 6.0}},              // r = 0 picks the empty slot 0
      {{0, 0, 0}, {1, 0, 0}},                    // all empty: slot 0
      {{0.5f, 0.5f}, {1 / 2.0, 1 / 2.0}},        // the total 1.0 truncates to 1: r 0 | 1
      {{3, 0, 3}, {4 / 7.0, 0, 3 / 7.0}},        // an empty slot in the middle never wins
  };
  for (const Case& c : cases) {
    engine::RandomSource rng(42);
    std::vector<int> hits(c.weights.size());
    const int n = 21000;
    for (int i = 0; i < n; ++i) ++hits[wheel::Draw(c.weights, rng)];
    for (size_t s = 0; s < hits.size(); ++s)
      EXPECT_NEAR(hits[s] / static_cast<double>(n), c.shares[s], 0.015)
          << "weights " << c.weights.size() << " slot " << s;
  }
}

TEST(WheelDrawTest, OneSeedGivesOneSequence) {
  std::vector<float> weights{24, 8, 14, 14, 10, 12, 12, 6};
  engine::RandomSource a(7), b(7);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(wheel::Draw(weights, a), wheel::Draw(weights, b));
}

TEST(WheelDrawTest, TheStopPointKeepsClearOfTheSlotBordersOrTakesANarrowSlotsCentre) {
  engine::RandomSource rng(3);
  for (int i = 0; i < 500; ++i) {
    float a = wheel::StopPoint(90, 45, rng);
    EXPECT_GE(a, 92);
    EXPECT_LT(a, 133);
  }
  EXPECT_FLOAT_EQ(wheel::StopPoint(10, 4, rng), 12);
  EXPECT_FLOAT_EQ(wheel::StopPoint(10, 3, rng), 11.5f);
  EXPECT_FLOAT_EQ(wheel::StopPoint(10, 0, rng), 10);
}

TEST(WheelPointerTest, SwingsUpAndBackEachTickAndStaysStillWithoutTicks) {
  struct Case {
    float angle;
    int frequency;
    float expected;
  } cases[] = {
      {0, 8, 0},    {10, 8, 10},       {22.5f, 8, 22.5f}, {30, 8, 15},  {45, 8, 0}, {-10, 8, 10},
      {370, 8, 10}, {720 + 30, 8, 15}, {90, 2, 90},       {135, 2, 45}, {30, 0, 0}, {30, -1, 0},
  };
  for (const Case& c : cases) {
    float delta = c.frequency > 0 ? 180.0f / c.frequency : 0;
    EXPECT_NEAR(wheel::ClampAngel(c.angle, c.frequency, delta), c.expected, 1e-3)
        << c.angle << " at " << c.frequency;
  }
}

// Steps a turn at 60 frames a second; the speeds of its frames.
std::vector<float> TurnToTheEnd(wheel::Turn& turn) {
  std::vector<float> speeds;
  for (int i = 0; i < 100000 && turn.running; ++i) speeds.push_back(turn.Step(1 / 60.0f));
  return speeds;
}

TEST(WheelTurnTest, SpeedsUpCruisesAndSlowsDownToStopWhereItWasSent) {
  struct Case {
    float travel, start, V, acc, dec;
    bool clockwise;
  } cases[] = {
      {1800 - 100, 0, 720, 900, 260, true},
      {1800 - 100, 37, 720, 900, 260, true},  // from an angle: the stop stays absolute
      {1440 + 200, 0, 600, 600, 300, false},
  };
  for (const Case& c : cases) {
    wheel::Turn turn;
    turn.Start(c.travel, c.start, c.V, c.acc, c.dec, c.clockwise);
    ASSERT_GT(turn.tC, 0);
    std::vector<float> speeds = TurnToTheEnd(turn);
    ASSERT_FALSE(turn.running);
    float expected = c.clockwise ? -c.travel : c.start + c.travel + c.start;
    EXPECT_NEAR(turn.angle, expected, 2.0f) << c.travel;
    EXPECT_NEAR(speeds.size() / 60.0, turn.T, 0.05);
    float top = *std::max_element(speeds.begin(), speeds.end());
    EXPECT_FLOAT_EQ(top, c.V);
    // Up, level, down: the speed never rises again once it has started to fall.
    bool falling = false;
    for (size_t i = 1; i < speeds.size(); ++i) {
      if (speeds[i] < speeds[i - 1] - 1e-3f) falling = true;
      if (falling) EXPECT_LE(speeds[i], speeds[i - 1] + 1e-3f) << i;
    }
  }
}

TEST(WheelTurnTest, AShortTurnLowersItsTopSpeedInsteadOfCruisingBackwards) {
  wheel::Turn turn;
  turn.Start(100, 0, 720, 900, 260, true);
  EXPECT_EQ(turn.tC, 0);
  EXPECT_LT(turn.V, 720);
  EXPECT_GT(turn.T, 0);
  std::vector<float> speeds = TurnToTheEnd(turn);
  EXPECT_NEAR(turn.angle, -100, 2.0f);
  for (float v : speeds) EXPECT_LE(v, turn.V + 1e-3f);
}

TEST(WheelTurnTest, WithoutSpeedOrRatesTheWheelIsPutAtItsStopAtOnce) {
  wheel::Turn turn;
  turn.Start(300, 0, 720, 0, 260, true);
  TurnToTheEnd(turn);
  EXPECT_FLOAT_EQ(turn.angle, -300);
}

}  // namespace
