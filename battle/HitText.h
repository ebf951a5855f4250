#pragma once
// The floating text of a hit: "-" followed by the amount.
#include <string>

// Built by appending: GCC 12 warns (falsely) on "text" + std::string in optimised builds.
inline std::string HitText(int amount) {
  std::string text(1, '-');
  text += std::to_string(amount);
  return text;
}
