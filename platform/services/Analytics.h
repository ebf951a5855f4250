#pragma once
// Analytics: named events with whole-number, real and text parameters, and user
// properties. Each is one JSON line appended to analytics.jsonl in the data folder and a
// line in the log.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

class Analytics {
 public:
  struct Parameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;

    Parameter(std::string n, int v) : name(std::move(n)), value(static_cast<int64_t>(v)) {}
    Parameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, float v) : name(std::move(n)), value(static_cast<double>(v)) {}
    Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  };

  void LogEvent(const std::string& name) { LogEventList(name, {}); }
  // One parameter: LogEvent("Win", "stage", "lv3").
  template <class Value>
  void LogEvent(const std::string& name, std::string parameter, Value value) {
    LogEventList(name, {Parameter(std::move(parameter), value)});
  }
  // Several: LogEvent("LevelOfDifficult", {{"stage", 12}, {"level", 3}}).
  void LogEvent(const std::string& name, std::initializer_list<Parameter> parameters) {
    LogEventList(name, std::vector<Parameter>(parameters));
  }
  void LogEventList(const std::string& name, const std::vector<Parameter>& parameters);

  void SetUserProperty(const std::string& name, const std::string& value);

  // analytics.jsonl in the current data folder.
  static std::string FilePath();

 private:
  void Append(const std::string& line);
  bool warnedWrite_ = false;
};
