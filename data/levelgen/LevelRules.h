#pragma once
// Holds a level text against the built-in table and the rules every built-in stage keeps:
// counts, stars, drops, enemy kinds and levels, soldiers per stage, groups per wave, delay
// choices and weights, the miniboss and boss waves, the stages given in full, and the
// dataset's own checks. Returns every broken rule (empty when the text keeps them all).
#include <string>
#include <string_view>
#include <vector>

#include "data/records/DataLevelNew.h"

class LevelRules {
 public:
  static std::vector<std::string> Check(std::string_view text);
  static std::vector<std::string> Check(const std::vector<DataLevelNew>& levels);
};
