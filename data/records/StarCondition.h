#pragma once
// A checkpoint's star rule: what the battle counts and the thresholds of the three stars.
#include <vector>

#include "data/enums/StarConditionType.h"

struct StarCondition {
  StarConditionType type = StarConditionType::Headshot;
  std::vector<int> qty{0, 0, 0};

  template <class V>
  void Fields(V& v) {
    v("type", type);
    v("qty", qty);
  }
};
