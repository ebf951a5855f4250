#pragma once
// One day of the thirty-day daily reward.
#include "data/enums/DailyRewardType.h"

struct DailyRewardItem {
  int Qty = 0;
  DailyRewardType Type = DailyRewardType::Gold;

  template <class V>
  void Fields(V& v) {
    v("Qty", Qty);
    v("Type", Type);
  }
};
