#pragma once
// A named animation event with its default payload.
#include <string>

struct EventData {
  std::string name;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};
