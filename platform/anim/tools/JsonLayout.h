#pragma once
// Writes generated JSON so it stays readable and diffs well: objects and lists of objects
// one member per line, short lists and flat objects on one line.
#include <nlohmann/json.hpp>
#include <string>

class JsonLayout {
 public:
  static std::string Write(const nlohmann::ordered_json& value);
};
