#pragma once
// One enemy group of a wave: `quan` enemies of one kind at one level.
#include <string>

struct DataLevelWaveEnemyNew {
  std::string id;
  int level = 0;
  int quan = 0;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("level", level);
    v("quan", quan);
  }
};
