#pragma once
// Segment thresholds: X is the checkpoint from which a player becomes ForeverFish, Z the days
// of absence after which a Fish does; Y and W are carried.

struct UserClassificationMultiplier {
  int X = 0;
  int Z = 0;
  int Y = 0;
  float W = 0.f;

  template <class V>
  void Fields(V& v) {
    v("X", X);
    v("Z", Z);
    v("Y", Y);
    v("W", W);
  }
};
