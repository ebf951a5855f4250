#include "ui/store/RewardPopup.h"

#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "state/DataManager.h"

void RewardPopup::Show(const RewardBundle& reward) {
  Log::Debug("Reward popup: not in this build yet; the reward is credited at once");
  Credit(reward);
}

void RewardPopup::Credit(const RewardBundle& reward) {
  DataManager* store = DataManager::Instance();
  if (reward.gold != 0) store->Gold_(SaturatingMath::Add(store->Gold, reward.gold));
  if (reward.gem != 0) store->Gem_(SaturatingMath::Add(store->Gem, reward.gem));
  for (int kind = 0; kind < kCategoryCount; ++kind) {
    if (const int pieces = reward.pieces[static_cast<size_t>(kind)]; pieces != 0) store->AddMaterialToInventory(kind, pieces);
  }
  for (const std::string& id : reward.items) store->AddItemToInventory(id);
}
