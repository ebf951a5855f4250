#pragma once
// One equipment drop of a stage: an equipment identifier and its chance.
#include <string>

struct ItemDropData {
  std::string eqid;
  float chance = 0.f;

  template <class V>
  void Fields(V& v) {
    v("eqid", eqid);
    v("chance", chance);
  }
};
