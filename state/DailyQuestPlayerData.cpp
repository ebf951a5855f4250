/*
 * Links a new quest to its catalogue definition and moves its progress until the target is
 * reached.
 */
#include "state/DailyQuestPlayerData.h"

#include "services/GamePlayResource.h"
#include "state/DataManager.h"

DailyQuestPlayerData::DailyQuestPlayerData(std::string id) : ID(std::move(id)) {
  if (const DailyQuest* def = GamePlayResource::Instance()->DataDailyQuest.FindBase(ID)) Data = *def;
}

void DailyQuestPlayerData::Qty(int value) {
  if (State != DailyQuestState::Doing) return;
  _Qty = value;
  // Without a definition there is no target to reach.
  if (!Data || value < Data->Q) return;
  // Set before the store is told, so a further progress change to this quest from there is
  // ignored.
  State = DailyQuestState::Done;
  if (DataManager* store = DataManager::Existing()) store->OnDailyQuestDone(*this);
}
