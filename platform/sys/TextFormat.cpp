/*
 * Converts numbers to and from text with to_chars and from_chars, which ignore the locale, and
 * fills numbered placeholders in patterns. Grouped builds on Int and Substitute on ParseInt. The
 * parsers write their output only on success, so a caller's preset value survives a failure.
 */
#include "platform/sys/TextFormat.h"

#include <charconv>
#include <cmath>
#include <system_error>

std::string TextFormat::Float(float value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string TextFormat::Double(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string TextFormat::Int(int64_t value) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string TextFormat::Grouped(int64_t value, char separator) {
  std::string digits = Int(value);
  // The sign is split off as text; negating the number instead would overflow for the smallest
  // int64_t.
  const bool negative = !digits.empty() && digits[0] == '-';
  const size_t start = negative ? 1 : 0;
  std::string out;
  const size_t n = digits.size() - start;
  for (size_t i = 0; i < n; ++i) {
    // A separator goes in where the digits left are a multiple of three: for 1234567, at i = 1 and
    // i = 4. The i > 0 test prevents a leading one for 123.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(separator);
    out.push_back(digits[start + i]);
  }
  return negative ? "-" + out : out;
}

bool TextFormat::ParseInt(std::string_view text, int64_t& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  // from_chars does not accept a leading plus. A lone plus then leaves nothing to read and fails.
  if (*first == '+') ++first;
  int64_t v = 0;
  auto res = std::from_chars(first, last, v);
  // Overflow comes back in ec; the ptr test rejects trailing characters, as in 12x.
  if (res.ec != std::errc() || res.ptr != last) return false;
  out = v;
  return true;
}

bool TextFormat::ParseDouble(std::string_view text, double& out) {
  if (text.empty()) return false;
  const char* first = text.data();
  const char* last = first + text.size();
  if (*first == '+') ++first;
  double v = 0;
  auto res = std::from_chars(first, last, v);
  // from_chars also reads inf and nan, so a successful result need not be finite.
  if (res.ec != std::errc() || res.ptr != last) return false;
  out = v;
  return true;
}

std::string TextFormat::Substitute(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      // A brace with no partner, a non-number inside or an index past the arguments is copied as
      // it stands.
      const size_t close = pattern.find('}', i);
      if (close != std::string_view::npos) {
        int64_t index = 0;
        if (ParseInt(pattern.substr(i + 1, close - i - 1), index) && index >= 0 &&
            static_cast<size_t>(index) < args.size()) {
          out.append(*(args.begin() + index));
          // The loop's ++i then steps past the closing brace. Inserted text is not scanned again,
          // so braces inside an argument stay literal.
          i = close;
          continue;
        }
      }
    }
    out.push_back(pattern[i]);
  }
  return out;
}
