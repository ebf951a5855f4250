#pragma once
// The daily-quest catalogue; its list order is the order in which a pool is considered.
#include <string_view>
#include <vector>

#include "data/records/DailyQuest.h"

struct DataDailyQuest {
  std::vector<DailyQuest> DailyQuestBase;

  // The first definition whose identifier equals `id`; null when none does.
  const DailyQuest* FindBase(std::string_view id) const {
    for (const auto& quest : DailyQuestBase) {
      if (quest.I == id) return &quest;
    }
    return nullptr;
  }

  // The definitions of one pool in catalogue order, as a new list: drawing from it leaves
  // the catalogue as it is.
  std::vector<DailyQuest> GetDailyQuestsByType(DailyQuestType type) const {
    std::vector<DailyQuest> pool;
    for (const auto& quest : DailyQuestBase) {
      if (quest.T == type) pool.push_back(quest);
    }
    return pool;
  }

  template <class V>
  void Fields(V& v) {
    v("DailyQuestBase", DailyQuestBase);
  }
};
