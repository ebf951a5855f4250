#pragma once
// Small operations on lists and records.
#include <algorithm>
#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "platform/io/JsonRecord.h"
#include "platform/sys/Random.h"

class QBMaths {
 public:
  // n entries drawn at random from `list` without repetition, in the order drawn; each drawn
  // entry is removed from `list`. Values with == are never drawn twice; other types (records)
  // compare by identity, and a drawn entry has left the list anyway. Asking for more than
  // the list can give stops early with what was drawn (logged) instead of drawing forever.
  template <class T>
  static std::vector<T> GetRandomNoDuplicate(std::vector<T>& list, int n) {
    std::vector<T> result;
    for (int drawn = 0; drawn < n; ++drawn) {
      if (!HasUndrawn(list, result)) {
        NoteShortList(n, static_cast<int>(result.size()));
        break;
      }
      for (;;) {
        const int index = Random::Range(0, static_cast<int>(list.size()));
        const auto at = list.begin() + index;
        if (AlreadyDrawn(result, *at)) continue;
        result.push_back(std::move(*at));
        list.erase(at);
        break;
      }
    }
    return result;
  }

  // A deep copy made by writing the record and reading it back. Only records that JsonRecord
  // can map (fields listed with Fields()) can be cloned; any other type stops the build.
  template <class T>
  static T Clone(const T& source) {
    static_assert(JsonRecord::IsMappable<T>, "The type must be serializable.");
    return JsonRecord::Clone(source);
  }

  // A null source gives null.
  template <class T>
  static std::shared_ptr<T> Clone(const std::shared_ptr<T>& source) {
    static_assert(JsonRecord::IsMappable<T>, "The type must be serializable.");
    return JsonRecord::Clone(source);
  }

 private:
  template <class T>
  static bool AlreadyDrawn(const std::vector<T>& result, const T& value) {
    if constexpr (std::equality_comparable<T>) {
      return std::find(result.begin(), result.end(), value) != result.end();
    } else {
      return false;
    }
  }

  template <class T>
  static bool HasUndrawn(const std::vector<T>& list, const std::vector<T>& result) {
    for (const T& value : list) {
      if (!AlreadyDrawn(result, value)) return true;
    }
    return false;
  }

  static void NoteShortList(int wanted, int drawn);
};
