#pragma once
// The game's random source. Integer ranges exclude the upper bound, float ranges include
// both. One seed (--seed) fixes every draw, so a headless run repeats exactly.
#include <cstdint>
#include <random>

#include "platform/sys/RandomStream.h"


class Random {
 public:
  static void SetSeed(uint64_t seed);
  static uint64_t Seed();
  static int Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return Shared().Range(minInclusive, maxInclusive); }
  static float value() { return Shared().Value(); }
  static RandomStream& Shared();
  // A generator of its own for a caller that must not disturb the shared stream; derived
  // from the run's seed and the caller's salt, so it is repeatable too.
  static RandomStream MakeStream(uint64_t salt);
};
