#pragma once
// The enemy dataset: every soldier kind.
#include <string_view>
#include <vector>

#include "data/records/EnemyBase.h"

struct DataEnemy2 {
  std::vector<::EnemyBase> EnemyBase;

  // The first kind in list order with this identifier (exact). Null only for an identifier
  // the dataset lacks, which the dataset checks rule out for every identifier a level names.
  const ::EnemyBase* FindBase(std::string_view id) const {
    for (const auto& row : EnemyBase) {
      if (row.Id == id) return &row;
    }
    return nullptr;
  }

  template <class V>
  void Fields(V& v) {
    v("EnemyBase", EnemyBase);
  }
};
