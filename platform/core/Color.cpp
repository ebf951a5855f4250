/*
 * Turns hex colour text into four bytes and hands them to FromBytes for the float channels; a
 * wrong length or a non-hex digit gives nullopt.
 */
#include "platform/core/Color.h"

namespace {
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<Color> Color::FromHex(std::string_view hex) {
  if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
  // Alpha starts at 255, so the forms without alpha digits come out opaque.
  uint8_t bytes[4] = {0, 0, 0, 255};
  if (hex.size() == 3 || hex.size() == 4) {
    // Short form: each digit stands for itself twice (#f80 is #ff8800).
    for (size_t i = 0; i < hex.size(); ++i) {
      const int d = HexDigit(hex[i]);
      if (d < 0) return std::nullopt;
      // 17 is 16 + 1, which puts the digit in both halves: '8' gives 8 * 17 = 136, or 0x88.
      bytes[i] = static_cast<uint8_t>(d * 17);
    }
  } else if (hex.size() == 6 || hex.size() == 8) {
    for (size_t i = 0; i < hex.size() / 2; ++i) {
      const int hi = HexDigit(hex[2 * i]);
      const int lo = HexDigit(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      bytes[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
  } else {
    return std::nullopt;
  }
  return FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}
