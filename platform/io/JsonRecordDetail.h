/*
 * Converts between JSON values and C++ values by choosing a branch on the C++ type at compile
 * time, with IsMappable as the gate for both directions. Reader::Read recurses through lists, maps
 * and records; a record's Fields() calls FieldReader back with each key and field, which finds the
 * key and recurses again. All levels share one path that grows on the way in and is cut back after
 * a success, so a failure deep inside can name its place. Write mirrors this, with FieldWriter
 * filling an object as Fields() runs.
 */
#pragma once
// The machinery behind JsonRecord: type traits, the reader that walks a record's fields and
// the writer that emits them in declaration order. Use JsonRecord, not this header.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/io/JsonReadOptions.h"

namespace json_record_detail {

// Accepts any field during the concept check below; never called.
struct FieldProbe {
  template <class U>
  void operator()(const char*, U&) {}
};

// Asks only whether t.Fields(p) is a valid call; t is not const, so a Fields() without const
// qualifies.
template <class T>
concept HasFields = requires(T& t, FieldProbe& p) { t.Fields(p); };

template <class T> struct IsVector : std::false_type {};
template <class E, class A> struct IsVector<std::vector<E, A>> : std::true_type {};
template <class T> struct IsStdArray : std::false_type {};
template <class E, std::size_t N> struct IsStdArray<std::array<E, N>> : std::true_type {};
template <class T> struct IsOptional : std::false_type {};
template <class E> struct IsOptional<std::optional<E>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class E> struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class E, class C, class A> struct IsStringMap<std::map<std::string, E, C, A>> : std::true_type {};

template <class T>
inline constexpr bool IsJsonValue =
    std::is_same_v<T, nlohmann::json> || std::is_same_v<T, nlohmann::ordered_json>;

template <class T>
inline constexpr bool IsScalar = std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

// Depends on T so that a static_assert using it fires only when its branch is instantiated, not
// when the template is first parsed.
template <class T>
inline constexpr bool AlwaysFalse = false;

// True for every type JsonRecord can read and write; anything else stops the build.
template <class T>
constexpr bool IsMappable() {
  // Containers are judged by their element type, so an optional of std::vector<bool> is refused
  // like the vector itself. For a record only the presence of Fields() counts here; the type of
  // each field is checked when Read or Write is instantiated for it.
  if constexpr (IsScalar<T> || IsJsonValue<T>) return true;
  else if constexpr (IsVector<T>::value) return !std::is_same_v<typename T::value_type, bool> && IsMappable<typename T::value_type>();
  else if constexpr (IsStdArray<T>::value || IsOptional<T>::value) return IsMappable<typename T::value_type>();
  else if constexpr (IsStringMap<T>::value) return IsMappable<typename T::mapped_type>();
  else if constexpr (IsSharedPtr<T>::value) return IsMappable<typename T::element_type>();
  else return HasFields<T>;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded, whatever the locale; the bytes of other letters must match exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// A float written through its own shortest text: 0.3f is stored as the double 0.3, so the
// text reads "0.3" and not the widened 0.30000001192092896.
inline nlohmann::ordered_json ShortestFloat(float value) {
  // JSON has no number for NaN or an infinity, so null takes their place.
  if (!std::isfinite(value)) return nullptr;
  char buf[48];
  // to_chars writes no terminating zero, so from_chars is given written.ptr as the end of the
  // text.
  const auto written = std::to_chars(buf, buf + sizeof buf, value);
  double widened = static_cast<double>(value);
  std::from_chars(buf, written.ptr, widened);
  return widened;
}

template <class J>
class Reader {
 public:
  explicit Reader(JsonReadOptions options) : options_(options) {}

  const std::string& Error() const { return error_; }

  // Reads a present value. A null reaches here only as a list element or the root.
  template <class T>
  bool Read(const J& j, T& out) {
    static_assert(IsMappable<T>(),
                  "JsonRecord cannot map this type: a record needs a `template <class V> void Fields(V&)` member");
    // Values of a map arrive here the same way. Scalars are left out, so a null inside a list of
    // integers fails with "expected an integer"; a null root has an empty path and falls through
    // to the check of its own type.
    if (j.is_null() && !IsScalar<T> && !path_.empty()) {
      out = T{};  // a null element of a list of records or lists
      return true;
    }
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.is_boolean()) return Fail("expected a boolean");
      out = j.template get<bool>();
      return true;
    } else if constexpr (std::is_enum_v<T>) {
      std::underlying_type_t<T> raw{};
      // Only the range of the underlying type is checked, so a number that names no enumerator is
      // stored too.
      if (!ReadInteger(j, raw)) return false;
      out = static_cast<T>(raw);
      return true;
    } else if constexpr (std::is_integral_v<T>) {
      return ReadInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
      if (!j.is_number()) return Fail("expected a number");
      const double value = j.template get<double>();
      // Casting a double beyond the target's range is undefined, so it is refused first: 1e39
      // fails for a float, whose largest value is about 3.4e38.
      if (std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max())) return Fail("number out of range");
      out = static_cast<T>(value);
      return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
      if (!j.is_string()) return Fail("expected a string");
      out = j.template get<std::string>();
      return true;
    } else if constexpr (IsJsonValue<T>) {
      out = T(j);
      return true;
    } else if constexpr (IsOptional<T>::value) {
      // Starts from the value already held, so an object that names only some keys of a record
      // leaves the other fields as they were.
      typename T::value_type value = out ? *out : typename T::value_type{};
      if (!Read(j, value)) return false;
      out = std::move(value);
      return true;
    } else if constexpr (IsSharedPtr<T>::value) {
      // Read into a copy so that a record shared with another holder is never changed.
      using E = typename T::element_type;
      E value = out ? E(*out) : E{};
      if (!Read(j, value)) return false;
      out = std::make_shared<E>(std::move(value));
      return true;
    } else if constexpr (IsVector<T>::value) {
      if (!j.is_array()) return Fail("expected an array");
      T list;
      list.reserve(j.size());
      for (std::size_t i = 0; i < j.size(); ++i) {
        // Each element starts from its defaults; nothing is merged with the entry that out held at
        // this index.
        typename T::value_type element{};
        const std::size_t mark = PushIndex(i);
        // Fail() has already copied the path into error_, so the path need not be cut back here.
        if (!Read(j[i], element)) return false;
        path_.resize(mark);
        list.push_back(std::move(element));
      }
      out = std::move(list);
      return true;
    } else if constexpr (IsStdArray<T>::value) {
      if (!j.is_array() || j.size() != std::tuple_size_v<T>) {
        std::string what = "expected an array of ";
        what += std::to_string(std::tuple_size_v<T>);
        what += " entries";
        return Fail(what);
      }
      T list{};
      for (std::size_t i = 0; i < list.size(); ++i) {
        const std::size_t mark = PushIndex(i);
        if (!Read(j[i], list[i])) return false;
        path_.resize(mark);
      }
      out = std::move(list);
      return true;
    } else if constexpr (IsStringMap<T>::value) {
      if (!j.is_object()) return Fail("expected an object");
      T map;
      for (auto it = j.begin(); it != j.end(); ++it) {
        typename T::mapped_type element{};
        const std::size_t mark = PushKey(it.key());
        if (!Read(it.value(), element)) return false;
        path_.resize(mark);
        map.emplace(it.key(), std::move(element));
      }
      // The map is replaced whole: keys that out held and the JSON lacks are gone.
      out = std::move(map);
      return true;
    } else if constexpr (HasFields<T>) {
      if (!j.is_object()) return Fail("expected an object");
      FieldReader visitor{*this, j};
      // Fields are read straight into out, so a failure can leave earlier ones changed. JsonRecord
      // hands in a copy for this reason.
      out.Fields(visitor);
      return visitor.ok;
    } else {
      static_assert(AlwaysFalse<T>, "unsupported field type");
      return false;
    }
  }

 private:
  struct FieldReader {
    Reader& reader;
    const J& object;
    bool ok = true;

    template <class U>
    void operator()(const char* key, U& field) {
      // Fields() goes on calling for the remaining fields after a failure; returning at once keeps
      // the first error and its path.
      if (!ok) return;
      const J* value = reader.Find(object, key);
      if (value == nullptr || value->is_null()) return;  // missing or null: the default stays
      const std::size_t mark = reader.PushKey(key);
      ok = reader.Read(*value, field);
      if (ok) reader.path_.resize(mark);
    }
  };

  // An exact match wins even when case is ignored: with both "HP" and "hp" present, "hp" finds the
  // latter. Without an exact match, the first key in the object's iteration order that fits is
  // taken.
  const J* Find(const J& object, std::string_view key) const {
    const auto exact = object.find(std::string(key));
    if (exact != object.end()) return &*exact;
    if (!options_.caseInsensitiveKeys) return nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (EqualsIgnoreCase(it.key(), key)) return &it.value();
    }
    return nullptr;
  }

  template <class I>
  bool ReadInteger(const J& j, I& out) {
    // 3.0 is stored as a floating-point number and is refused here. Unsigned values are also
    // integers to this test, and they are read as uint64_t below because one above the int64_t
    // maximum would not survive the signed path.
    if (!j.is_number_integer()) return Fail("expected an integer");
    if (j.is_number_unsigned()) {
      const auto value = j.template get<std::uint64_t>();
      if (!std::in_range<I>(value)) return FailRange<I>();
      out = static_cast<I>(value);
    } else {
      const auto value = j.template get<std::int64_t>();
      if (!std::in_range<I>(value)) return FailRange<I>();
      out = static_cast<I>(value);
    }
    return true;
  }

  template <class I>
  bool FailRange() {
    std::string what = "integer out of range (";
    // For int8_t the message reads "integer out of range (-128 to 127)".
    what += std::to_string(std::numeric_limits<I>::min());
    what += " to ";
    what += std::to_string(std::numeric_limits<I>::max());
    what += ')';
    return Fail(what);
  }

  // Returns the length before the push, which the caller hands to path_.resize() to undo it. With
  // "EnemyBase[2]" in path_, pushing "hp" gives "EnemyBase[2].hp" and returns 12.
  std::size_t PushKey(std::string_view key) {
    const std::size_t mark = path_.size();
    if (!path_.empty()) path_.push_back('.');
    path_.append(key);
    return mark;
  }

  std::size_t PushIndex(std::size_t index) {
    const std::size_t mark = path_.size();
    path_ += '[';
    path_ += std::to_string(index);
    path_ += ']';
    return mark;
  }

  bool Fail(const std::string& what) {
    error_ = path_.empty() ? std::string("(root)") : path_;
    error_ += ": ";
    error_ += what;
    return false;
  }

  JsonReadOptions options_;
  // Left at the failing place after an error, so a Reader serves one top-level read only.
  std::string path_;
  std::string error_;
};

// Declared ahead because FieldWriter calls it, while the definition below needs FieldWriter.
template <class T>
nlohmann::ordered_json Write(const T& value);

struct FieldWriter {
  nlohmann::ordered_json& object;
  template <class U>
  void operator()(const char* key, const U& field) {
    // An ordered_json appends a new key at its end, which is what keeps the declaration order.
    object[key] = Write(field);
  }
};

template <class T>
nlohmann::ordered_json Write(const T& value) {
  static_assert(IsMappable<T>(),
                "JsonRecord cannot map this type: a record needs a `template <class V> void Fields(V&)` member");
  if constexpr (std::is_same_v<T, bool>) {
    return value;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_same_v<T, float>) {
    return ShortestFloat(value);
  } else if constexpr (std::is_arithmetic_v<T>) {
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(value)) return nullptr;
    }
    return value;
  } else if constexpr (std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (IsJsonValue<T>) {
    return nlohmann::ordered_json(value);
  } else if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    if (!value) return nullptr;
    return Write(*value);
  } else if constexpr (IsVector<T>::value || IsStdArray<T>::value) {
    // Made an array at once, since a default value is null: an empty list must come out as [],
    // which the reader accepts. The objects below start the same way, giving {}.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& element : value) list.push_back(Write(element));
    return list;
  } else if constexpr (IsStringMap<T>::value) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& [key, element] : value) map[key] = Write(element);
    return map;
  } else {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    FieldWriter visitor{object};
    // Fields() is written once for reading and writing; the writer only reads the fields.
    const_cast<T&>(value).Fields(visitor);
    return object;
  }
}

}  // namespace json_record_detail
