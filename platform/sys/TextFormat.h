#pragma once
// Number texts that never depend on the machine's locale.
#include <cstdint>
#include <string>
#include <string_view>

class TextFormat {
 public:
  // Shortest text that reads back as the same float: 0.3f -> "0.3", 2.5f -> "2.5", 10.0f -> "10".
  static std::string Float(float value);
  static std::string Double(double value);
  // Digits grouped in threes with the separator: 1234567 -> "1,234,567", -1000 -> "-1,000".
  static std::string Grouped(int64_t value, char separator = ',');
  static std::string Int(int64_t value);
  // Strict, locale-free parses; false on anything but a whole number of the kind.
  static bool ParseInt(std::string_view text, int64_t& out);
  static bool ParseDouble(std::string_view text, double& out);
  // Replaces {0}, {1}, ... with the arguments' texts.
  static std::string Substitute(std::string_view pattern, std::initializer_list<std::string_view> args);
};
