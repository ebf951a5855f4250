#pragma once
// One daily-quest definition. The number at the end of an identifier is part of the name;
// the target is always Q.
#include <string>

#include "data/enums/DailyQuestEnums.h"

struct DailyQuest {
  std::string I;
  DailyQuestTargetAction A = DailyQuestTargetAction::OPEN_SHOP_CHEST;
  DailyQuestCondition C = DailyQuestCondition::None;
  DailyQuestType T = DailyQuestType::Permanent;
  DailyQuestPriceType PT = DailyQuestPriceType::Gold;
  int Q = 1;
  int CN = 0;
  int P = 0;

  template <class V>
  void Fields(V& v) {
    v("I", I);
    v("A", A);
    v("C", C);
    v("T", T);
    v("PT", PT);
    v("Q", Q);
    v("CN", CN);
    v("P", P);
  }
};
