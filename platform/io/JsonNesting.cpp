/*
 * Walks the characters once, tracking open brackets and quoted strings, and remembers the deepest
 * level.
 */
#include "platform/io/JsonNesting.h"

#include <algorithm>

size_t JsonNesting::Depth(std::string_view text) {
  size_t depth = 0;
  size_t deepest = 0;
  bool inString = false;
  bool escaped = false;
  for (const char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if ((c == ']' || c == '}') && depth > 0) {
      // A closer with nothing open is ignored, since the unsigned count would wrap.
      --depth;
    }
  }
  return deepest;
}
