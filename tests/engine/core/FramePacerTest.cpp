// The frame limiter's cadence: frames start a period apart however late each sleep wakes, a late
// frame is caught up by the next one, and a stall starts the cadence again instead of a burst.

#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kPeriod = 1.0 / 60;

// Runs frames of the given lengths; every sleep wakes `late` seconds after it was asked to end.
// Returns when each frame started.
std::vector<double> FrameStarts(const std::vector<double>& work, double late) {
  engine::FramePacer pacer;
  std::vector<double> starts;
  double now = 100.0;
  for (double w : work) {
    starts.push_back(now);
    now += w;
    double wait = pacer.WaitBeforeNext(now, kPeriod);
    EXPECT_GE(wait, 0.0);
    if (wait > 0) now += wait + late;
  }
  return starts;
}

TEST(FramePacerTest, LateWakingSleepsDoNotSlowTheCadence) {
  // A thousand light frames, each sleep waking 0.3 ms late: a limiter counting from the end of
  // the sleep would fall 0.3 s behind and run at 59 frames a second.
  // Every sleep is equally late, so from the first sleep on frames start exactly a period apart.
  std::vector<double> starts = FrameStarts(std::vector<double>(1000, 0.005), 0.0003);
  for (size_t i = 3; i < starts.size(); ++i) {
    double period = starts[i] - starts[i - 1];
    ASSERT_NEAR(period, kPeriod, 1e-9) << "frame " << i;
  }
  EXPECT_NEAR(starts.back() - starts[2], 997 * kPeriod, 1e-6);
}

TEST(FramePacerTest, ALateFrameIsCaughtUpAndAStallStartsAFreshCadence) {
  constexpr double P = kPeriod;
  struct Case {
    const char* name;
    std::vector<double> work;
    // When the frames from the second on start, in seconds after the second.
    std::vector<double> starts;
  } cases[] = {
      {"on time", {0.004, 0.010, 0.012, 0.003}, {0, P, 2 * P}},
      // 20 ms overruns the slot: the next frame starts at once and ends its own slot on time.
      {"one late frame", {0.004, 0.020, 0.004, 0.004}, {0, 0.020, 2 * P}},
      // Late by more than a whole period: no rush of frames to make up, a fresh cadence.
      {"a stall", {0.004, 0.100, 0.004, 0.004}, {0, 0.100, 0.100 + P}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> starts = FrameStarts(c.work, 0);
    // The first frame has no cadence yet: the second starts as soon as it ends.
    EXPECT_NEAR(starts[1] - starts[0], c.work[0], 1e-12);
    for (size_t i = 1; i < starts.size(); ++i)
      EXPECT_NEAR(starts[i] - starts[1], c.starts[i - 1], 1e-9) << "frame " << i;
  }
}

}  // namespace
