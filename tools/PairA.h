#pragma once
// A pair of values: Left and Right, read and written through accessors.
#include <utility>

template <class T, class U>
class PairA {
 public:
  PairA() = default;
  PairA(T first, U second) : left_(std::move(first)), right_(std::move(second)) {}

  const T& Left() const { return left_; }
  T& Left() { return left_; }
  void SetLeft(T value) { left_ = std::move(value); }

  const U& Right() const { return right_; }
  U& Right() { return right_; }
  void SetRight(U value) { right_ = std::move(value); }

 private:
  T left_{};
  U right_{};
};
