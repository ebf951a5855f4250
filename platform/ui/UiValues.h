#pragma once
// Reading the values of layout and clip files: numbers, pairs, flags and colours (hex or a
// name of the theme's palette).
#include <optional>
#include <string_view>

#include "platform/core/Color.h"
#include "platform/core/Vec2.h"

class UiValues {
 public:
  static std::optional<float> Float(std::string_view text);
  // "x y" (or "x,y"); one number gives both.
  static std::optional<Vec2> Pair(std::string_view text);
  // Up to `count` numbers; one number fills all. False when the count does not fit.
  static bool Numbers(std::string_view text, int count, float* out);
  static std::optional<bool> Flag(std::string_view text);
  // "#RGB", "#RRGGBB", "#RRGGBBAA" or a palette name.
  static std::optional<Color> ColorValue(std::string_view text);
};
