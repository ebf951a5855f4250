#pragma once
// Builds the built-in level text from the table: the stages given in full word for word,
// every other stage composed by a fixed-seed draw inside the table's numbers and rules. The
// same seed always gives the same text, byte for byte; the text is checked before it is
// returned.
#include <cstdint>
#include <string>
#include <vector>

#include "data/records/DataLevelNew.h"

class LevelGenerator {
 public:
  static constexpr uint64_t kSeed = 0x5371C4'2026'0001ull;

  // The text, or empty with `error` set when the draw cannot keep the rules.
  static std::string Generate(std::string* error = nullptr, uint64_t seed = kSeed);
  static std::vector<DataLevelNew> Build(std::string* error = nullptr, uint64_t seed = kSeed);
  // The committed layout: one wave per line.
  static std::string Format(const std::vector<DataLevelNew>& levels);
};
