#pragma once
// Checks between datasets, run once each text passed its own checks: every enemy, miniboss
// and boss that the level text names exists in its table, at a level that table has steps for.
#include <optional>
#include <string>

#include "data/DatasetId.h"
#include "data/Datasets.h"

struct CrossCheckFailure {
  DatasetId against;  // the table the level text disagrees with
  std::string message;
};

class DatasetCrossCheck {
 public:
  static std::optional<CrossCheckFailure> Check(const Datasets& datasets);
};
