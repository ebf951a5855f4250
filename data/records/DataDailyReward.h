#pragma once
// The thirty days of the daily reward; entry i is check-in day i + 1.
#include <vector>

#include "data/records/DailyRewardItem.h"

struct DataDailyReward {
  std::vector<DailyRewardItem> DailyRewardBase;

  template <class V>
  void Fields(V& v) {
    v("DailyRewardBase", DailyRewardBase);
  }
};
