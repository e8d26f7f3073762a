/*
 * Expands one 64-bit seed into two state words, then derives each integer or float from the 32-bit
 * output of NextU32.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void RandomSource::Seed(uint64_t seed) {
  s_[0] = SplitMix(seed);
  s_[1] = SplitMix(seed);
  // An all-zero state would only ever produce zeros.
  if (s_[0] == 0 && s_[1] == 0) s_[0] = 1;
}

uint32_t RandomSource::NextU32() {
  // xoroshiro128+ upper bits.
  uint64_t s0 = s_[0], s1 = s_[1];
  uint64_t r = s0 + s1;
  s1 ^= s0;
  s_[0] = Rotl(s0, 24) ^ s1 ^ (s1 << 16);
  s_[1] = Rotl(s1, 37);
  return static_cast<uint32_t>(r >> 32);
}

float RandomSource::NextFloat01() {
  // Keeps 24 bits, which a float holds exactly; the largest result is 16777215/16777216, below 1.
  return (NextU32() >> 8) * (1.0f / 16777216.0f);
}

int RandomSource::Range(int min, int max) {
  if (max <= min) return min;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Scales by multiply and shift: for Range(-3, 7) the span is 10, and a draw of 0x80000000 gives
  // 5, so the result is 2.
  return static_cast<int>(min +
                          static_cast<int64_t>((static_cast<uint64_t>(NextU32()) * span) >> 32));
}

float RandomSource::Range(float min, float max) {
  // Dividing by 2^24 - 1 lets the largest draw reach 1, and so max.
  float t = (NextU32() >> 8) * (1.0f / 16777215.0f);
  return min + (max - min) * t;
}

float RandomSource::Value() {
  return (NextU32() >> 8) * (1.0f / 16777215.0f);
}

void Random::InitState(uint64_t seed) {
  Source().Seed(seed);
}

RandomSource& Random::Source() {
  static RandomSource s(12345);
  return s;
}

}  // namespace engine
