#pragma once
// The miniboss dataset.
#include <string_view>
#include <vector>

#include "data/records/MiniBossData.h"

struct DataMiniBoss {
  std::vector<MiniBossData> MiniBossBase;

  // The first miniboss in list order with this identifier (exact); null only for an
  // identifier the dataset lacks, which the dataset checks rule out for the level's ones.
  const MiniBossData* FindBase(std::string_view id) const {
    for (const auto& row : MiniBossBase) {
      if (row.ID == id) return &row;
    }
    return nullptr;
  }

  template <class V>
  void Fields(V& v) {
    v("MiniBossBase", MiniBossBase);
  }
};
