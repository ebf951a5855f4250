#pragma once
// The lucky wheel's prize table. Each new day draws five distinct entries of it for the
// wheel's slots (by index), and the wheel pays the entry of the slot it stops on, so the
// table must keep at least five entries.
#include <vector>

#include "data/records/LuckySpinItem.h"

class LuckySpinPrizeTable {
 public:
  static constexpr int kSlots = 5;
  static const std::vector<LuckySpinItem>& BuiltIn();
};
