#pragma once
// What a run measures of itself, frame by frame, for the report printed at exit: the frame
// period, the main thread's work, the logic step, the frame building and drawing, the draw items
// and calls, and memory. Each probe is a fixed-size histogram: adding a sample costs a few
// instructions and no allocation, however long the run.

#include <array>
#include <cstdint>
#include <string>

namespace engine {

// Durations in seconds, counted in logarithmic buckets: 32 a doubling, from 1/8 microsecond to
// about an hour, so a percentile is read within 3 %. The largest sample is kept exactly.
class DurationHistogram {
 public:
  static constexpr int kPerOctave = 32;
  static constexpr int kOctaves = 35;
  static constexpr int kMinExponent = -22;  // 2^-23 s, about 0.12 microseconds, is the floor

  void Add(double seconds);
  void Clear();
  uint64_t Count() const { return count_; }
  double Max() const { return max_; }
  double Mean() const { return count_ ? sum_ / static_cast<double>(count_) : 0.0; }
  // The duration at or under which the fraction q (0..1) of the samples lie: the upper edge of
  // the bucket holding that sample, never above the largest sample; 0 without samples.
  double Percentile(double q) const;

 private:
  static int Bucket(double seconds);
  static double UpperEdge(int bucket);
  std::array<uint32_t, kPerOctave * kOctaves> buckets_{};
  uint64_t count_ = 0;
  double max_ = 0, sum_ = 0;
};

// Counts per frame (draw items, draw calls): mean and largest.
struct CountProbe {
  uint64_t frames = 0, sum = 0, max = 0;
  void Add(uint64_t n) {
    ++frames;
    sum += n;
    if (n > max) max = n;
  }
  double Mean() const {
    return frames ? static_cast<double>(sum) / static_cast<double>(frames) : 0;
  }
};

// What a drawing back end spent on the frame it just presented.
struct FrameCost {
  bool drew = false;  // false for a frame that was not drawn
  double build = 0;   // seconds building the frame's draw list
  double draw = 0;    // seconds drawing and presenting it
  double waited = 0;  // seconds slept by the frame limiter
  int items = 0;      // draw items built
  int drawCalls = 0;  // draw calls issued
};

// Resident and proportional set sizes of this process now, in kilobytes (0 where unknown).
struct MemoryNow {
  long residentKb = 0;
  long proportionalKb = 0;
};
MemoryNow ReadMemoryNow();
// The highest resident set size this process has had, in kilobytes.
long PeakResidentKb();

class FrameReport {
 public:
  DurationHistogram period;  // from one frame's start to the next one's
  DurationHistogram work;    // the main thread's work: the period without the limiter's sleep
  DurationHistogram logic;   // the frame loop's step without drawing
  DurationHistogram build;   // building the draw list (drawn frames only)
  DurationHistogram draw;    // drawing and presenting (drawn frames only)
  CountProbe items, drawCalls;

  // One frame: its logic step, what the back end reported, and the whole frame from its start to
  // the end of presenting it (the limiter's sleep included; the report takes it out).
  void AddFrame(double logicSeconds, const FrameCost& cost, double frameSeconds);
  // The time from one frame's start to the next one's.
  void AddPeriod(double seconds) { period.Add(seconds); }
  // The report's lines, each starting with two blanks; memory is read when this is called.
  std::string Text() const;
};

}  // namespace engine
