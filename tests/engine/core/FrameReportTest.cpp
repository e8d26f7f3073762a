// The run's own measurements: percentiles read from the fixed-size histogram, the limiter's
// sleep kept out of the main thread's work, and the report's lines.

#include "engine/core/FrameReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using engine::DurationHistogram;

// Buckets are 1/32 of a doubling wide: a percentile is the upper edge of its sample's bucket.
constexpr double kResolution = 1.0 / 32.0 + 1e-9;

TEST(FrameReportTest, PercentilesComeWithinABucketOfTheSortedSamples) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, double>> samples;  // count, seconds
    double p50, p99;
  } cases[] = {
      // 990 frames on the limiter and ten slow ones: the 99th percentile is still the limiter's.
      {"ten slow in a thousand", {{990, 0.0167}, {10, 0.040}}, 0.0167, 0.0167},
      // One more slow frame and the 99th percentile is a slow one.
      {"eleven slow in a thousand", {{989, 0.0167}, {11, 0.040}}, 0.0167, 0.040},
      {"microseconds", {{500, 46e-6}, {480, 60e-6}, {20, 279e-6}}, 46e-6, 279e-6},
      {"one sample", {{1, 0.003}}, 0.003, 0.003},
  };
  for (const Case& c : cases) {
    DurationHistogram h;
    double largest = 0;
    for (auto [n, s] : c.samples) {
      for (int i = 0; i < n; ++i) h.Add(s);
      largest = std::max(largest, s);
    }
    SCOPED_TRACE(c.name);
    EXPECT_GE(h.Percentile(0.5), c.p50);
    EXPECT_LE(h.Percentile(0.5), c.p50 * (1 + kResolution));
    EXPECT_GE(h.Percentile(0.99), c.p99);
    EXPECT_LE(h.Percentile(0.99), c.p99 * (1 + kResolution));
    EXPECT_EQ(h.Max(), largest);
    EXPECT_LE(h.Percentile(1.0), largest) << "a percentile never exceeds the largest sample";
  }
}

TEST(FrameReportTest, AnEvenSpreadGivesItsQuantilesAcrossTheRange) {
  DurationHistogram h;
  for (int us = 1; us <= 20000; ++us) h.Add(us * 1e-6);  // 1 us to 20 ms
  for (double q : {0.01, 0.25, 0.5, 0.9, 0.99}) {
    double exact = std::ceil(q * 20000) * 1e-6;
    EXPECT_GE(h.Percentile(q), exact) << q;
    EXPECT_LE(h.Percentile(q), exact * (1 + kResolution)) << q;
  }
  EXPECT_NEAR(h.Mean(), 10000.5e-6, 1e-9);
  EXPECT_EQ(h.Count(), 20000u);
}

TEST(FrameReportTest, SamplesOutsideTheRangeAreCountedAtItsEnds) {
  DurationHistogram h;
  EXPECT_EQ(h.Percentile(0.5), 0.0) << "no samples";
  h.Add(0);
  h.Add(-1);  // a clock that stepped back
  h.Add(std::numeric_limits<double>::quiet_NaN());
  h.Add(1e-12);
  EXPECT_EQ(h.Count(), 4u);
  EXPECT_LT(h.Percentile(1.0), 1e-6);
  h.Add(1e7);  // far past the last bucket: the maximum is still exact
  EXPECT_EQ(h.Max(), 1e7);
  EXPECT_EQ(h.Percentile(1.0), 1e7);
  h.Clear();
  EXPECT_EQ(h.Count(), 0u);
  EXPECT_EQ(h.Max(), 0.0);
}

TEST(FrameReportTest, TheLimitersSleepIsNotWorkAndUndrawnFramesAreNotDrawing) {
  engine::FrameReport r;
  engine::FrameCost drawn;
  drawn.drew = true;
  drawn.build = 0.002;
  drawn.draw = 0.006;
  drawn.waited = 0.0087;
  drawn.items = 280;
  drawn.drawCalls = 90;
  for (int i = 0; i < 100; ++i) {
    r.AddFrame(0.001, drawn, 0.0167);
    r.AddPeriod(0.0167);
  }
  r.AddFrame(0.001, engine::FrameCost{}, 0.001);  // a frame the window did not draw
  EXPECT_NEAR(r.work.Percentile(0.5), 0.008, 0.008 * kResolution);
  EXPECT_EQ(r.build.Count(), 100u);
  EXPECT_EQ(r.logic.Count(), 101u);
  EXPECT_EQ(r.items.max, 280u);
  EXPECT_DOUBLE_EQ(r.drawCalls.Mean(), 90.0);

  std::string text = r.Text();
  for (const char* line : {"  frame time:", "  main thread work:", "  logic:", "  frame building:",
                           "  drawing:", "  draw items:", "  draw calls:", "  memory at the end:"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_NE(text.find("at most 280"), std::string::npos) << text;
  EXPECT_NE(text.find("p99 16."), std::string::npos) << "the period: " << text;
}

TEST(FrameReportTest, AHeadlessReportHasNoDrawingLines) {
  engine::FrameReport r;
  r.AddFrame(0.0001, engine::FrameCost{}, 0.0001);
  std::string text = r.Text();
  EXPECT_NE(text.find("  logic:"), std::string::npos);
  EXPECT_EQ(text.find("frame building"), std::string::npos) << text;
  EXPECT_EQ(text.find("draw items"), std::string::npos) << text;
}

TEST(FrameReportTest, MemoryIsReadFromTheSystem) {
  engine::MemoryNow m = engine::ReadMemoryNow();
  EXPECT_GT(m.residentKb, 0);
  EXPECT_GE(engine::PeakResidentKb(), m.residentKb / 2);
}

}  // namespace
