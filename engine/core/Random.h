#pragma once
// Seeded random numbers, the same sequence on every machine for a given seed.

#include <cstdint>

namespace engine {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // [0, 1)
  float NextFloat01();
  // [min, max) for ints; min when max <= min.
  int Range(int min, int max);
  // [min, max] for floats.
  float Range(float min, float max);
  // [0, 1]
  float Value();

 private:
  uint64_t s_[2];
};

// The shared source, seeded by --seed (or from the clock).
class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int min, int max) { return Source().Range(min, max); }
  static float Range(float min, float max) { return Source().Range(min, max); }
  static float Value() { return Source().Value(); }
  static RandomSource& Source();
};

}  // namespace engine
