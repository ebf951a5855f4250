#pragma once
// One wave: its spawn-delay choices and its enemy groups.
#include <vector>

#include "data/records/DataLevelWaveEnemyNew.h"
#include "data/records/DataLevelWaveTimeNew.h"

struct DataLevelWaveNew {
  std::vector<DataLevelWaveTimeNew> time;
  std::vector<DataLevelWaveEnemyNew> enemies;

  template <class V>
  void Fields(V& v) {
    v("time", time);
    v("enemies", enemies);
  }
};
