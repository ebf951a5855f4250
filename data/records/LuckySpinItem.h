#pragma once
// One prize of the lucky wheel's table. Chance is a weight; only its whole part counts.
#include <string>

#include "data/enums/LuckySpinPrizeType.h"

struct LuckySpinItem {
  std::string Name;
  LuckySpinPrizeType PrizeType = LuckySpinPrizeType::NoReward;
  int Qty = 0;
  float Chance = 0.f;

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("PrizeType", PrizeType);
    v("Qty", Qty);
    v("Chance", Chance);
  }
};
