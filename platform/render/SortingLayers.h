#pragma once
// Named sorting layers, back to front. Unknown names sort as "Default".
#include <string>
#include <string_view>
#include <vector>

class SortingLayers {
 public:
  static int Value(std::string_view name);
  static const std::vector<std::string>& Names();
  // Replaces the list (the game sets its layers at start).
  static void Set(std::vector<std::string> backToFront);
};
