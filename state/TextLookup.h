#pragma once
// Localised texts by key. Implemented by the language tables; without them a key reads as
// itself.
#include <string>

class TextLookup {
 public:
  virtual ~TextLookup() = default;
  virtual std::string GetKey(const std::string& key) const = 0;
};
