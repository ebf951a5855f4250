#pragma once
// Parses one dataset text and checks its own rules. The dataset's field of the holder is
// replaced only when both pass; otherwise the holder is untouched and the message names the
// dataset and what is wrong ("DataEnemy: EnemyBase[2].BaseHP: expected a number").
#include <string>
#include <string_view>

#include "data/DatasetId.h"
#include "data/Datasets.h"

class DatasetParser {
 public:
  static bool ParseInto(DatasetId id, std::string_view text, Datasets& into, std::string* error = nullptr);
};
