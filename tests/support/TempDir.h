#pragma once
// A fresh, empty folder for one test, under the build tree's scratch folder.
#include <string>

class TempDir {
 public:
  static std::string Make(const std::string& label);
};
