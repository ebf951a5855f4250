#pragma once
// Plain records to JSON and back. A record lists its fields once, in declaration order:
//
//   struct StarCondition {
//     StarConditionType type = StarConditionType::Headshot;
//     std::vector<int> qty{0, 0, 0};
//     template <class V> void Fields(V& v) { v("type", type); v("qty", qty); }
//   };
//
// Reading: a missing or null key keeps the field's default, a key the record lacks is ignored,
// and a value of the wrong kind fails the whole read with the key path
// ("EnemyBase[2].hp: expected an integer"); the target changes only when the read succeeds.
// Field kinds: bool, integers (JSON integers only, range-checked), float/double (any number),
// std::string, enums (as integers), std::vector, std::array (exact length), std::optional and
// std::shared_ptr (null or missing: left as they are), std::map<std::string, T>, nested
// records and nlohmann::json passthrough. A type without Fields() does not compile.
// Writing: keys in declaration order, floats in their shortest round-trip text, an absent
// optional or shared_ptr as null.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/io/JsonReadOptions.h"
#include "platform/io/JsonRecordDetail.h"

class JsonRecord {
 public:
  template <class T>
  static constexpr bool IsMappable = json_record_detail::IsMappable<T>();

  template <class T>
  static bool Read(const nlohmann::json& json, T& out, std::string* error = nullptr, JsonReadOptions options = {}) {
    return ReadAny(json, out, error, options);
  }

  template <class T>
  static bool Read(const nlohmann::ordered_json& json, T& out, std::string* error = nullptr,
                   JsonReadOptions options = {}) {
    return ReadAny(json, out, error, options);
  }

  // Parses a whole text (invalid JSON fails with the parser's message) and reads it.
  template <class T>
  static bool Parse(std::string_view text, T& out, std::string* error = nullptr, JsonReadOptions options = {}) {
    nlohmann::json json;
    try {
      json = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
      if (error != nullptr) *error = std::string("invalid JSON: ") + e.what();
      return false;
    }
    return ReadAny(json, out, error, options);
  }

  template <class T>
  static nlohmann::ordered_json ToJson(const T& value) {
    return json_record_detail::Write(value);
  }

  // indent < 0: one line; otherwise that many spaces per level.
  template <class T>
  static std::string Write(const T& value, int indent = -1) {
    return ToJson(value).dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  }

  // A deep copy made by writing the record and reading it back: nothing is shared with the
  // source, nested records and lists included. Both sides use the same field list, so the
  // read cannot fail; should it ever, the copy is a default record.
  template <class T>
  static T Clone(const T& source) {
    T copy{};
    Read(ToJson(source), copy);
    return copy;
  }

  template <class T>
  static std::shared_ptr<T> Clone(const std::shared_ptr<T>& source) {
    if (!source) return nullptr;
    return std::make_shared<T>(Clone(*source));
  }

  template <class T>
  static std::optional<T> Clone(const std::optional<T>& source) {
    if (!source) return std::nullopt;
    return Clone(*source);
  }

 private:
  template <class J, class T>
  static bool ReadAny(const J& json, T& out, std::string* error, JsonReadOptions options) {
    json_record_detail::Reader<J> reader(options);
    T parsed = out;  // read into a copy: a failed read leaves `out` untouched
    if (!reader.Read(json, parsed)) {
      if (error != nullptr) *error = reader.Error();
      return false;
    }
    out = std::move(parsed);
    return true;
  }
};
