/*
 * Takes coins for a purchase and gives out rewards for the equipment screens, keeping no state of
 * its own. PayCoins settles at once when the balance covers the price and otherwise passes the
 * callback to OpenGemForCoins; HandOut goes through the reward popup or credits the store
 * directly.
 */
#include "ui/equipment/ItemPayments.h"

#include <utility>

#include "data/enums/Category.h"
#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "state/DataManager.h"
#include "ui/RewardUIController.h"
#include "ui/UIController.h"
#include "ui/equipment/InventoryController.h"
#include "ui/store/UseGemUIController.h"

void ItemPayments::PayCoins(int price, const std::string& confirmText, std::function<void()> paid) {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  // With 500 coins and a price of 300, the coins drop to 200 first and then `paid` runs. With 200
  // coins nothing is taken here, and the dialog gets the full price of 300, not the missing 100.
  if (store->Gold_() >= price) {
    store->Gold_(SaturatingMath::Sub(store->Gold_(), price));
    if (paid) paid();
    return;
  }
  OpenGemForCoins(price, confirmText, std::move(paid));
}

void ItemPayments::OpenGemForCoins(int price, const std::string& confirmText, std::function<void()> paid) {
  UIController* hub = UIController::Existing();
  UseGemUIController* dialog = hub != nullptr ? hub->UseGemUIController.Get() : nullptr;
  if (dialog == nullptr) {
    Log::Warning("No gem-for-coins dialog in this scene (" + confirmText + " for " + std::to_string(price) +
                 " coins); nothing is paid");
    return;
  }
  dialog->SetupData(price, confirmText, std::move(paid));
}

void ItemPayments::HandOut(int gold, int gem, int mh, int ms, int ma, int mw) {
  UIController* hub = UIController::Existing();
  if (RewardUIController* popup = hub != nullptr ? hub->RewardUIController.Get() : nullptr) {
    // The popup credits what it shows, so returning here keeps the reward from being credited
    // twice.
    popup->SetupEvent(gold, gem, mh, ms, ma, mw, {});
    return;
  }
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  Log::Warning("No reward popup in this scene; the reward is credited at once");
  if (gold > 0) store->Gold_(SaturatingMath::Add(store->Gold_(), gold));
  if (gem > 0) store->Gem_(SaturatingMath::Add(store->Gem_(), gem));
  // The popup's order: helmet, weapon, armour, shield.
  const std::pair<Category, int> pieces[] = {
      {Category::Helmet, mh}, {Category::Weapon, mw}, {Category::Armor, ma}, {Category::Shield, ms}};
  for (const auto& [category, qty] : pieces) {
    if (qty > 0) store->AddMaterialToInventory(static_cast<int>(category), qty);
  }
  // These pieces went straight into the store, so the equipment screen is told to update its
  // materials here.
  if (hub != nullptr) {
    if (InventoryController* inventory = hub->InventoryController.Get()) inventory->OnUpdateMaterials();
  }
}
