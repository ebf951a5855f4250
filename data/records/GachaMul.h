#pragma once
// The reward wheel's amounts per prize type.

struct GachaMul {
  int physic = 15;
  int element = 10;
  int atk = 10;
  int atsp = 10;
  int gem = 5;
  int material = 5;

  template <class V>
  void Fields(V& v) {
    v("physic", physic);
    v("element", element);
    v("atk", atk);
    v("atsp", atsp);
    v("gem", gem);
    v("material", material);
  }
};
