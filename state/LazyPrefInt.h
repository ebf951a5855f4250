#pragma once
// An integer kept under its own preference-store key: read once on first use, and written
// to the store (memory; the next save flushes it) whenever it is set.
#include <cstdint>
#include <limits>
#include <string>

#include "platform/io/Preferences.h"

class LazyPrefInt {
 public:
  // The largest 32-bit integer marks a value not read yet.
  static constexpr int32_t kNotRead = std::numeric_limits<int32_t>::max();

  // whenMissing: the value of a missing key; createWhenMissing writes it on that first read.
  LazyPrefInt(const char* key, int32_t whenMissing, bool createWhenMissing = false)
      : key_(key), whenMissing_(whenMissing), createWhenMissing_(createWhenMissing) {}

  int32_t Get() {
    if (cached_ == kNotRead) {
      if (Preferences::HasKey(key_)) {
        cached_ = Preferences::GetInt(key_, whenMissing_);
      } else {
        cached_ = whenMissing_;
        if (createWhenMissing_) Preferences::SetInt(key_, whenMissing_);
      }
    }
    return cached_;
  }

  void Set(int32_t value) {
    cached_ = value;
    Preferences::SetInt(key_, value);
  }

  // Takes a value without touching the store (a rule that answers before the key is read).
  void Assume(int32_t value) { cached_ = value; }
  bool IsRead() const { return cached_ != kNotRead; }
  const char* Key() const { return key_; }

 private:
  const char* key_;
  int32_t whenMissing_;
  bool createWhenMissing_;
  int32_t cached_ = kNotRead;
};
