#pragma once
// A value drawn between two bounds (both included); equal bounds give a constant.
struct ValueRange {
  float min = 0;
  float max = 0;
  constexpr ValueRange() = default;
  constexpr ValueRange(float constant) : min(constant), max(constant) {}  // NOLINT: a constant reads naturally
  constexpr ValueRange(float lo, float hi) : min(lo), max(hi) {}
};
