#pragma once
// The random source of the store's draws: the game's seeded stream (--seed) unless a test
// gives its own, seeded or scripted value by value.
#include "platform/sys/RandomStream.h"

class DrawRandom {
 public:
  explicit DrawRandom(RandomStream& stream) : stream_(&stream) {}
  virtual ~DrawRandom() = default;
  // [0, 1], both ends included.
  virtual float Value() { return stream_->Value(); }
  // [minInclusive, maxExclusive).
  virtual int Range(int minInclusive, int maxExclusive) { return stream_->Range(minInclusive, maxExclusive); }

 protected:
  DrawRandom() = default;

 private:
  RandomStream* stream_ = nullptr;
};
