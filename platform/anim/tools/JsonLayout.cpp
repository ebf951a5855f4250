/*
 * Walks a JSON value from the top and breaks a list or object over lines only when an object sits
 * somewhere inside it; the rest is dumped on one line. Members keep the order in which they were
 * added, so equal input gives equal text.
 */
#include "platform/anim/tools/JsonLayout.h"

namespace {
using nlohmann::ordered_json;

bool IsScalar(const ordered_json& v) { return !v.is_array() && !v.is_object(); }

// On one line: scalars, and lists or objects that hold no object (points, keys, entries).
bool IsFlat(const ordered_json& v) {
  if (IsScalar(v)) return true;
  for (const auto& item : v) {
    if (item.is_object() || !IsFlat(item)) return false;
  }
  return true;
}

void WriteValue(const ordered_json& v, int indent, std::string& out) {
  // Empty lists and objects end here too, as [] and {}, so the loops below have at least one item.
  // [[0,1],[2,3]] is flat, [{"a":1}] is not.
  if (IsFlat(v)) {
    out += v.dump();
    return;
  }
  const std::string pad(static_cast<size_t>(indent + 2), ' ');
  const std::string close(static_cast<size_t>(indent), ' ');
  if (v.is_array()) {
    out += "[\n";
    bool first = true;
    for (const auto& item : v) {
      if (!first) out += ",\n";
      first = false;
      out += pad;
      WriteValue(item, indent + 2, out);
    }
    out += "\n" + close + "]";
    return;
  }
  out += "{\n";
  bool first = true;
  for (const auto& [key, item] : v.items()) {
    if (!first) out += ",\n";
    first = false;
    out += pad + ordered_json(key).dump() + ": ";
    WriteValue(item, indent + 2, out);
  }
  out += "\n" + close + "}";
}
}  // namespace

std::string JsonLayout::Write(const nlohmann::ordered_json& value) {
  std::string out;
  WriteValue(value, 0, out);
  out += "\n";
  return out;
}
