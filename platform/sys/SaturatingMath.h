#pragma once
// Integer sums, differences and products that stop at the ends of the type instead of
// wrapping around. Stored numbers may hold anything a file can hold, so counters, totals
// and formulas over them use these.
#include <concepts>
#include <limits>

namespace SaturatingMath {

template <std::integral I>
constexpr I Add(I a, I b) {
  I r{};
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
}

template <std::integral I>
constexpr I Sub(I a, I b) {
  I r{};
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
}

template <std::integral I>
constexpr I Mul(I a, I b) {
  I r{};
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) != (b < 0) ? std::numeric_limits<I>::min() : std::numeric_limits<I>::max();
}

}  // namespace SaturatingMath
