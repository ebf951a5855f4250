#pragma once
// One spawn-delay choice of a wave with its weight among the wave's choices.

struct DataLevelWaveTimeNew {
  float second = 0.f;
  float prob = 0.f;

  template <class V>
  void Fields(V& v) {
    v("second", second);
    v("prob", prob);
  }
};
