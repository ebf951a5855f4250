#pragma once
// A tween made of tweens, intervals and callbacks placed in time.
#include <functional>

#include "platform/core/Tween.h"

class Sequence : public Tween {
 public:
  Sequence() = default;
  explicit Sequence(uint64_t id) : Tween(id) {}
  // Adds at the end of the sequence.
  Sequence& Append(Tween tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  // Starts together with the last appended tween.
  Sequence& Join(Tween tween);
  Sequence& Insert(float at, Tween tween);
  Sequence& InsertCallback(float at, std::function<void()> fn);
};
