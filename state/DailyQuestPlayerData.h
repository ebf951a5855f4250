#pragma once
// One of today's daily quests: its identifier, progress, state and the definition it was
// drawn with (kept with the quest, so a later catalogue does not change a running quest).
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/enums/DailyQuestEnums.h"
#include "data/records/DailyQuest.h"

struct DailyQuestPlayerData {
  std::string ID;
  int _Qty = 0;
  DailyQuestState State = DailyQuestState::Doing;
  std::optional<DailyQuest> Data;

  // For the record reader.
  DailyQuestPlayerData() = default;
  // A new quest in progress, its definition looked up in the catalogue.
  explicit DailyQuestPlayerData(std::string id);

  int Qty() const { return _Qty; }
  // The progress rule: only a quest being done moves; reaching the target makes it Done,
  // queues its toast, advances FINISH_ALL and refreshes the menu badge.
  void Qty(int value);

  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("_Qty", _Qty);
    v("State", State);
    v("Data", Data);
    // Written after the fields; the record's loader replays it through the setter once
    // today's whole list is in place.
    nlohmann::ordered_json qty = _Qty;
    v("Qty", qty);
  }
};
