/*
 * Takes a reward bundle to the hub's reward popup, or books it straight into DataManager through
 * Credit when the hub or its popup is absent.
 */
#include "ui/store/RewardPopup.h"

#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "state/DataManager.h"
#include "ui/RewardUIController.h"
#include "ui/UIController.h"

void RewardPopup::Show(const RewardBundle& reward) {
  UIController* hub = UIController::Existing();
  RewardUIController* popup = hub != nullptr ? hub->RewardUIController.Get() : nullptr;
  if (popup == nullptr) {
    Log::Debug("Reward popup: none in this scene; the reward is credited at once");
    Credit(reward);
    return;
  }
  popup->SetupEvent(reward.gold, reward.gem, reward.Pieces(Category::Helmet), reward.Pieces(Category::Shield),
                    reward.Pieces(Category::Armor), reward.Pieces(Category::Weapon), reward.items);
}

void RewardPopup::Credit(const RewardBundle& reward) {
  DataManager* store = DataManager::Instance();
  // Zero amounts skip the setter; the saturating sum keeps a balance near the integer limit from
  // wrapping round.
  if (reward.gold != 0) store->Gold_(SaturatingMath::Add(store->Gold, reward.gold));
  if (reward.gem != 0) store->Gem_(SaturatingMath::Add(store->Gem, reward.gem));
  for (int kind = 0; kind < kCategoryCount; ++kind) {
    // The array position doubles as the category number passed to the inventory.
    if (const int pieces = reward.pieces[static_cast<size_t>(kind)]; pieces != 0) store->AddMaterialToInventory(kind, pieces);
  }
  for (const std::string& id : reward.items) store->AddItemToInventory(id);
}
