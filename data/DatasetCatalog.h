#pragma once
// Where each dataset comes from: its remote configuration key, its copy key in the
// preference store, its built-in text and the name it goes by in log lines.
#include <array>
#include <string_view>

#include "data/DatasetId.h"

struct DatasetInfo {
  DatasetId id;
  const char* remoteKey;  // also the dataset's name in messages
  const char* copyKey;
  std::string_view builtIn;
};

class DatasetCatalog {
 public:
  // In catalogue order (level, enemy, equipment, boss, ...), which is also the order in
  // which the fetched texts are read from the remote configuration.
  static const std::array<DatasetInfo, kDatasetCount>& All();
  static const DatasetInfo& Get(DatasetId id);
  static std::string_view Name(DatasetId id) { return Get(id).remoteKey; }

  // The order in which the copies are refreshed from the built-in texts at start-up:
  // enemy, equipment, level, boss, then the rest in catalogue order.
  static const std::array<DatasetId, kDatasetCount>& CopyRefreshOrder();
};
