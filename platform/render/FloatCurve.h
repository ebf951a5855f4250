#pragma once
// A number over a 0..1 span: keys at times, linear in between, the end keys held outside.
// No keys is 1.
#include <utility>
#include <vector>

struct FloatCurve {
  std::vector<std::pair<float, float>> keys;  // sorted by time

  static FloatCurve Constant(float v) { return {{{0.0f, v}}}; }
  static FloatCurve Linear(float from, float to) { return {{{0.0f, from}, {1.0f, to}}}; }

  float Evaluate(float t) const {
    if (keys.empty()) return 1.0f;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].first) {
        const float span = keys[i].first - keys[i - 1].first;
        const float u = span > 1e-6f ? (t - keys[i - 1].first) / span : 1.0f;
        return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * u;
      }
    }
    return keys.back().second;
  }
};
