/*
 * Turns raw 64-bit engine output into bounded integers and floats, and derives both the shared
 * stream and the salted ones from one global seed. A stream from MakeStream takes the seed in
 * force at that moment, so SetSeed has to come before it to have an effect.
 */
#include "platform/sys/Random.h"

namespace {
uint64_t g_seed = 5489u;
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Width computed in 64 bits so INT_MIN..INT_MAX cannot overflow.
  const uint64_t width = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // The distribution includes its upper bound, hence width - 1: for 3 and 7 the width is 4, draws
  // are 0..3 and results 3..6.
  std::uniform_int_distribution<uint64_t> dist(0, width - 1);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(dist(engine_)));
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  const float t = Value();
  const float v = minInclusive + (maxInclusive - minInclusive) * t;
  // Float rounding can land just above the upper bound, so the result is clamped.
  return v > maxInclusive ? maxInclusive : v;
}

float RandomStream::Value() {
  // 24 random bits over 2^24 - 1 reach both 0 and 1 exactly.
  const uint64_t bits = engine_() >> 40;
  return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

RandomStream& Random::Shared() {
  static RandomStream stream(g_seed);
  return stream;
}

void Random::SetSeed(uint64_t seed) {
  g_seed = seed;
  Shared().Seed(seed);
}

uint64_t Random::Seed() { return g_seed; }

// Draws nothing from the shared stream. The same seed and salt give an identical sequence, so
// callers that need different ones need different salts.
RandomStream Random::MakeStream(uint64_t salt) {
  // splitmix64 of seed ^ salt: distinct, well-mixed seeds per caller.
  uint64_t z = (g_seed ^ (salt * 0x9E3779B97F4A7C15ull)) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return RandomStream(z ^ (z >> 31));
}
