#pragma once
// A stage's piece drop: the chance that an enemy of the last wave drops pieces, and how many.

struct PieceDropData {
  float prob = 0.f;
  int quan = 0;

  template <class V>
  void Fields(V& v) {
    v("prob", prob);
    v("quan", quan);
  }
};
