/*
 * Writes each named event or user property to the log and as one JSON line appended to a local
 * file. Both paths start from Stamp, add their own keys and end in Append. The ordered JSON type
 * keeps keys in insertion order, so the time comes first.
 */
#include "platform/services/Analytics.h"

#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/sys/Clock.h"
#include "platform/sys/DataFolder.h"
#include "platform/sys/Log.h"

namespace {
using Json = nlohmann::ordered_json;

// Output stays on a single line, and invalid UTF-8 is replaced because the default handler would
// throw.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json Stamp() {
  Json line;
  line["time"] = Clock::UtcNow().ToIso8601(0);
  return line;
}
}  // namespace

std::string Analytics::FilePath() { return DataFolder::File("analytics.jsonl"); }

void Analytics::LogEventList(const std::string& name, const std::vector<Parameter>& parameters) {
  if (name.empty()) {
    Log::Warning("Analytics: an event without a name was dropped");
    return;
  }
  // Starting from an object makes an event without parameters write {} instead of null. A repeated
  // parameter name keeps its last value.
  Json params = Json::object();
  for (const Parameter& p : parameters) {
    if (const auto* i = std::get_if<int64_t>(&p.value)) {
      params[p.name] = *i;
    } else if (const auto* d = std::get_if<double>(&p.value)) {
      // JSON has no infinities; such a value is written as null rather than breaking the line.
      if (std::isfinite(*d))
        params[p.name] = *d;
      else
        params[p.name] = nullptr;
    } else {
      params[p.name] = std::get<std::string>(p.value);
    }
  }
  Json line = Stamp();
  line["event"] = name;
  line["params"] = params;
  Log::Info(Log::Line("Analytics event ", name, parameters.empty() ? "" : " ", parameters.empty() ? "" : Dump(params)));
  Append(Dump(line));
}

void Analytics::SetUserProperty(const std::string& name, const std::string& value) {
  if (name.empty()) {
    Log::Warning("Analytics: a user property without a name was dropped");
    return;
  }
  Json line = Stamp();
  line["user_property"] = name;
  line["value"] = value;
  Log::Info(Log::Line("Analytics user property ", name, " = ", value));
  Append(Dump(line));
}

// The file is reopened for each line. The second check covers both a failed open and a failed
// write, and the warning appears once per object.
void Analytics::Append(const std::string& line) {
  std::ofstream out(FilePath(), std::ios::app | std::ios::binary);
  if (out) out << line << '\n';
  if (!out) {
    if (!warnedWrite_) Log::Warning(Log::Line("Analytics: cannot write ", FilePath()));
    warnedWrite_ = true;
  }
}
