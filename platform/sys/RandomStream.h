#pragma once
// A generator of its own: integer ranges exclude the upper bound, float ranges include both.
#include <cstdint>
#include <random>

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed = 5489u) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }
  // [minInclusive, maxExclusive); gives minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // [minInclusive, maxInclusive]; the bounds may come in either order.
  float Range(float minInclusive, float maxInclusive);
  // [0, 1]
  float Value();
  uint64_t Next() { return engine_(); }

 private:
  std::mt19937_64 engine_;
};
