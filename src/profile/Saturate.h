#pragma once
// Additions to the counters the profile and the stored preferences keep (play times in
// milliseconds, run and view counts, statistics) stop at the int limits instead of overflowing.

#include <algorithm>
#include <climits>
#include <cstdint>

inline int SaturatingAdd(int a, int64_t b) {
  b = std::clamp<int64_t>(b, INT64_MIN / 2, INT64_MAX / 2);
  return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT_MIN, INT_MAX));
}
