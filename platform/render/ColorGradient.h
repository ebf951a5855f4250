#pragma once
// Colour over a 0..1 span: keys at times, linear in between, the end keys held outside.
// No keys is white.
#include <utility>
#include <vector>

#include "platform/core/Color.h"

struct ColorGradient {
  std::vector<std::pair<float, Color>> keys;  // sorted by time

  static ColorGradient Constant(Color c) { return {{{0.0f, c}}}; }
  static ColorGradient Between(Color from, Color to) { return {{{0.0f, from}, {1.0f, to}}}; }

  Color Evaluate(float t) const {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
      if (t <= keys[i].first) {
        const float span = keys[i].first - keys[i - 1].first;
        const float u = span > 1e-6f ? (t - keys[i - 1].first) / span : 1.0f;
        return Color::Lerp(keys[i - 1].second, keys[i].second, u);
      }
    }
    return keys.back().second;
  }
};
