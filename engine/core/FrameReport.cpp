/*
 * Sorts durations into logarithmic buckets and turns them back into percentiles, reads the
 * process's memory figures, and prints both as text. Samples enter through FrameReport::AddFrame,
 * which splits a frame's cost over the histograms; Text reads them back later through Percentile.
 * Bucket and UpperEdge are inverse halves of one layout and must change together.
 */
#include "engine/core/FrameReport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace engine {

int DurationHistogram::Bucket(double seconds) {
  // Written as a negation so that NaN lands here too, before frexp sees it.
  if (!(seconds > 0)) return 0;
  int e = 0;
  double m = std::frexp(seconds, &e);  // seconds = m * 2^e, m in [0.5, 1)
  int octave = e - kMinExponent;
  if (octave < 0) return 0;
  if (octave >= kOctaves) return kPerOctave * kOctaves - 1;
  int sub = std::min(kPerOctave - 1, static_cast<int>((m - 0.5) * 2 * kPerOctave));
  return octave * kPerOctave + sub;
}

double DurationHistogram::UpperEdge(int bucket) {
  int octave = bucket / kPerOctave, sub = bucket % kPerOctave;
  return std::ldexp(0.5 + (sub + 1) / (2.0 * kPerOctave), octave + kMinExponent);
}

void DurationHistogram::Add(double seconds) {
  if (!(seconds >= 0)) seconds = 0;  // a clock step back is not a negative frame
  ++buckets_[static_cast<size_t>(Bucket(seconds))];
  ++count_;
  sum_ += seconds;
  if (seconds > max_) max_ = seconds;
}

void DurationHistogram::Clear() {
  buckets_.fill(0);
  count_ = 0;
  max_ = sum_ = 0;
}

// Walks the buckets upwards until the running count reaches the rank. With 5 samples and q 0.5 the
// rank is ceil(2.5) = 3, the middle sample.
double DurationHistogram::Percentile(double q) const {
  if (count_ == 0) return 0;
  q = std::clamp(q, 0.0, 1.0);
  // The rank of the sample asked for, counted from 1.
  uint64_t rank =
      std::max<uint64_t>(1, static_cast<uint64_t>(std::ceil(q * static_cast<double>(count_))));
  uint64_t seen = 0;
  for (size_t i = 0; i < buckets_.size(); ++i) {
    seen += buckets_[i];
    if (seen >= rank) {
      // The last bucket also holds everything past the range: only the maximum bounds it.
      if (i + 1 == buckets_.size()) return max_;
      return std::min(UpperEdge(static_cast<int>(i)), max_);
    }
  }
  return max_;
}

MemoryNow ReadMemoryNow() {
  MemoryNow m;
  // Linux: the summed mappings give both sizes in one read.
  std::ifstream in("/proc/self/smaps_rollup");
  std::string key;
  long value = 0;
  std::string unit;
  while (in >> key) {
    if (key == "Rss:" && in >> value >> unit) {
      m.residentKb = value;
    } else if (key == "Pss:" && in >> value >> unit) {
      m.proportionalKb = value;
    } else {
      // Skips the rest of the line, so that just the first word of a line is compared as a key.
      in.ignore(1 << 12, '\n');
    }
  }
  // The fallback counts pages, taken as 4 KB, and leaves the proportional size at 0.
  if (m.residentKb == 0) {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (statm >> pages >> resident) m.residentKb = resident * 4;
  }
  return m;
}

long PeakResidentKb() {
  struct rusage u;
  return getrusage(RUSAGE_SELF, &u) == 0 ? u.ru_maxrss : 0;
}

void FrameReport::AddFrame(double logicSeconds, const FrameCost& cost, double frameSeconds) {
  logic.Add(logicSeconds);
  // A 16.7 ms frame that slept 10 ms counts as 6.7 ms of work.
  work.Add(std::max(0.0, frameSeconds - cost.waited));
  // An undrawn frame would add zeros that pull the drawing percentiles down.
  if (!cost.drew) return;
  build.Add(cost.build);
  draw.Add(cost.draw);
  // A negative count would become a huge number when cast to unsigned.
  items.Add(static_cast<uint64_t>(std::max(0, cost.items)));
  drawCalls.Add(static_cast<uint64_t>(std::max(0, cost.drawCalls)));
}

namespace {
std::string Ms(double s) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f ms", s * 1000.0);
  return b;
}
std::string Line(const char* name, const DurationHistogram& h, bool withMax) {
  std::string s = std::string("  ") + name;
  s.resize(22, ' ');
  s += "p50 " + Ms(h.Percentile(0.5)) + ", p99 " + Ms(h.Percentile(0.99));
  if (withMax) s += ", max " + Ms(h.Max());
  return s + "\n";
}
std::string Counts(const char* name, const CountProbe& c) {
  char b[96];
  std::snprintf(b, sizeof b, "%.1f a frame, at most %llu", c.Mean(),
                static_cast<unsigned long long>(c.max));
  std::string s = std::string("  ") + name;
  s.resize(22, ' ');
  return s + b + "\n";
}
}  // namespace

std::string FrameReport::Text() const {
  std::string s;
  // Stands in with the work time when AddPeriod was never called.
  s += Line("frame time:", period.Count() ? period : work, true);
  s += Line("main thread work:", work, true);
  s += Line("logic:", logic, false);
  if (build.Count()) {
    s += Line("frame building:", build, false);
    s += Line("drawing:", draw, false);
    s += Counts("draw items:", items);
    s += Counts("draw calls:", drawCalls);
  }
  MemoryNow now = ReadMemoryNow();
  char b[160];
  std::snprintf(b, sizeof b, "  memory at the end:  %.1f MB resident, %.1f MB proportional\n",
                now.residentKb / 1024.0, now.proportionalKb / 1024.0);
  s += b;
  return s;
}

}  // namespace engine
