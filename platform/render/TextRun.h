#pragma once
#include <string>
#include "platform/core/Color.h"

// A run of text in one colour, after tags are resolved.
struct TextRun {
  std::string text;
  Color color;
};
