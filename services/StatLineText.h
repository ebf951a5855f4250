#pragma once
// One line of an item's stat list as the panels show it, and whether the list waits before
// the next line.
#include <string>

struct StatLineText {
  std::string text;
  bool waitAfter = true;
};
