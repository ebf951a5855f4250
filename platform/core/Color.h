/*
 * Holds a colour as four floats and converts it to and from bytes. The arithmetic does not clamp,
 * so channels may leave 0..1 and are only brought back into range when read as bytes.
 */
#pragma once
// RGBA colour with float channels 0..1.
#include <cstdint>
#include <optional>
#include <string_view>

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // "#RRGGBB", "#RRGGBBAA", "#RGB" or "#RGBA" (the '#' optional).
  static std::optional<Color> FromHex(std::string_view hex);
  // t is not clamped: a value outside 0..1 extrapolates past a or b.
  static Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
  }
  Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  uint8_t R8() const { return ToByte(r); }
  uint8_t G8() const { return ToByte(g); }
  uint8_t B8() const { return ToByte(b); }
  uint8_t A8() const { return ToByte(a); }

 private:
  static uint8_t ToByte(float v) {
    const float c = v < 0 ? 0 : (v > 1 ? 1 : v);
    // Adding 0.5 rounds to nearest, where the bare cast would cut down: 0.5 gives 127.5 + 0.5 =
    // 128. A byte taken in by FromBytes therefore comes back unchanged.
    return static_cast<uint8_t>(c * 255.0f + 0.5f);
  }
};
