#pragma once
// A stage's mana-skill drop: which skill and the chance that the last wave drops it.
#include "data/enums/ManaSkillType.h"

struct SkilldropData {
  ManaSkillType type = ManaSkillType::Bounce;
  float prob = 0.f;

  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("prob", prob);
  }
};
