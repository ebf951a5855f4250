/*
 * Turns attribute text into numbers, flags and colours, with an empty result or false for text
 * that doesn't fit, so callers choose their own default. Number parsing goes through Words, which
 * splits the text; colour names go to the theme.
 */
#include "platform/ui/UiValues.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/sys/TextFormat.h"
#include "platform/ui/UiTheme.h"

namespace {
// Runs of separators count as one, so "1, 2" gives two words and blank text none. The words are
// views into `text` and live no longer than it does.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == ',' || text[i] == '\t' || text[i] == '\n')) ++i;
    const size_t start = i;
    while (i < text.size() && !(text[i] == ' ' || text[i] == ',' || text[i] == '\t' || text[i] == '\n')) ++i;
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}
}  // namespace

// Exactly one word: "1 2" is refused, as are infinities and NaN.
std::optional<float> UiValues::Float(std::string_view text) {
  double d = 0;
  const auto w = Words(text);
  if (w.size() != 1 || !TextFormat::ParseDouble(std::string(w[0]), d) || !std::isfinite(d)) return std::nullopt;
  return static_cast<float>(d);
}

// A single number fills every slot: "5" with count 4 gives 5, 5, 5, 5. `out` needs room for
// `count` values and may be partly written on failure: "1 x" sets out[0] before returning false.
bool UiValues::Numbers(std::string_view text, int count, float* out) {
  const auto w = Words(text);
  if (w.empty() || (static_cast<int>(w.size()) != count && w.size() != 1)) return false;
  for (size_t i = 0; i < w.size(); ++i) {
    double d = 0;
    if (!TextFormat::ParseDouble(std::string(w[i]), d) || !std::isfinite(d)) return false;
    out[i] = static_cast<float>(d);
  }
  if (w.size() == 1)
    for (int i = 1; i < count; ++i) out[i] = out[0];
  return true;
}

std::optional<Vec2> UiValues::Pair(std::string_view text) {
  float v[2];
  if (!Numbers(text, 2, v)) return std::nullopt;
  return Vec2{v[0], v[1]};
}

// The match is exact: "True" or a stray space gives no value.
std::optional<bool> UiValues::Flag(std::string_view text) {
  if (text == "true" || text == "1" || text == "yes") return true;
  if (text == "false" || text == "0" || text == "no") return false;
  return std::nullopt;
}

std::optional<Color> UiValues::ColorValue(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') return UiTheme::NamedColor(text);
  std::string hex(text.substr(1));
  // Short forms double each digit: "f80" becomes "ff8800", and a fourth digit widens the same way.
  if (hex.size() == 3 || hex.size() == 4) {
    std::string wide;
    for (char c : hex) wide += std::string(2, c);
    hex = wide;
  }
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  return Color::FromHex(hex);
}
