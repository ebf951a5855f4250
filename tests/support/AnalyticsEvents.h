// Reads back what the game sent to the analytics file, one JSON object per line.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/services/Analytics.h"

class AnalyticsEvents {
 public:
  // The events of one name sent so far, their parameters in order.
  static std::vector<nlohmann::json> Named(const std::string& name) {
    std::vector<nlohmann::json> found;
    std::ifstream in(Analytics::FilePath());
    std::string line;
    while (std::getline(in, line)) {
      const auto parsed = nlohmann::json::parse(line, nullptr, false);
      if (parsed.is_object() && parsed.value("event", "") == name) found.push_back(parsed["params"]);
    }
    return found;
  }
};
