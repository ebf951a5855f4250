#pragma once
// The boss dataset.
#include <string_view>
#include <vector>

#include "data/records/BossData.h"

struct DataBosses {
  std::vector<BossData> BossBase;

  // The first boss in list order with this identifier; null when there is none.
  const BossData* FindBase(std::string_view id) const {
    for (const auto& row : BossBase) {
      if (row.ID == id) return &row;
    }
    return nullptr;
  }

  template <class V>
  void Fields(V& v) {
    v("BossBase", BossBase);
  }
};
