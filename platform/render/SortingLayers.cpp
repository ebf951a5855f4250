/*
 * Turns layer names into draw-order numbers: a layer's value is its position in one process-wide
 * list. Set replaces that list whole, so a value read before a Set may stand for another layer
 * after it.
 */
#include "platform/render/SortingLayers.h"

#include <algorithm>

namespace {
const std::vector<std::string>& BuiltIn() {
  static const std::vector<std::string> names{"Background", "Default", "Characters", "Effects",
                                              "Foreground", "UI",      "Overlay"};
  return names;
}

struct Layers {
  std::vector<std::string> names = BuiltIn();
  // The position of "Default" in BuiltIn(), so the two must change together.
  int defaultValue = 1;
};

Layers& L() {
  static Layers layers;
  return layers;
}

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}
}  // namespace

int SortingLayers::Value(std::string_view name) {
  const Layers& l = L();
  const int i = IndexOf(l.names, name);
  return i >= 0 ? i : l.defaultValue;
}

const std::vector<std::string>& SortingLayers::Names() { return L().names; }

void SortingLayers::Set(std::vector<std::string> backToFront) {
  Layers& l = L();
  if (IndexOf(backToFront, "Default") < 0) backToFront.push_back("Default");
  l.names = std::move(backToFront);
  // Searched after the push_back above, so it is found.
  l.defaultValue = IndexOf(l.names, "Default");
}

void SortingLayers::Reset() { Set(BuiltIn()); }
