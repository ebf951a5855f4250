/*
 * Shows one owned item with its level, stats and upgrade price, and lets the player upgrade it or
 * put it on and take it off. SetupData remembers the item by its index, and the other methods look
 * it up in the store again through Data. UpdateCost redraws the window on opening and after each
 * successful upgrade. An upgrade passes from OnUpgrade through the coin payment to Upgrade, while
 * a change of equipment closes the window. Once closed, it refreshes the equipment screen behind
 * it and has the quest for the item's category checked.
 */
#include "ui/equipment/ItemDetailController.h"

#include "equipment/ItemQuests.h"
#include "equipment/StatLine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ScreenBinder.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/equipment/CardParts.h"
#include "ui/equipment/InventoryController.h"
#include "ui/equipment/ItemInventoryPrefab.h"
#include "ui/equipment/ItemPayments.h"
#include "ui/equipment/MaterialInventoryPrefab.h"

namespace {
// Null when the hub or the screen isn't there, so callers must test the result.
InventoryController* EquipmentScreen() {
  UIController* hub = UIController::Existing();
  return hub != nullptr ? hub->InventoryController.Get() : nullptr;
}
}  // namespace

ItemDetailController::ItemDetailController() {
  hideTrigger = "Down";
  hideSeconds = kCloseSeconds;
}

void ItemDetailController::Bind(ScreenBinder& bind) {
  bind.Widget("", Anim);
  bind.Button("Window/btnClose", &ItemDetailController::OnClose);
  bind.Button("Window/Buttons/btnEquip", &ItemDetailController::OnEquip);
  bind.Button("Window/Buttons/btnUpgrade", &ItemDetailController::OnUpgrade);
  // A scratch reference used for one lookup after another; each result is turned into its
  // component at once, or into null if the object wasn't found.
  Ref<GameObject> go;
  bind.Widget("Window/btnClose", go);
  btnClose = go ? UIButton::On(*go) : nullptr;
  bind.Widget("Window/Buttons/btnEquip", go);
  btnEquip = go ? UIButton::On(*go) : nullptr;
  bind.Widget("Window/Buttons/btnUpgrade", go);
  btnUpgrade = go ? UIButton::On(*go) : nullptr;
  bind.Widget("Window/Buttons/btnEquip/Text", TxtEquip);
  bind.Widget("Window/Item/Card", go);
  Item = go ? ItemInventoryPrefab::On(*go) : nullptr;
  bind.Widget("Window/Cost/Pieces/Material", go);
  Material = go ? MaterialInventoryPrefab::On(*go) : nullptr;
  bind.Widget("Window/Item/TxtItemName", TxtItemName);
  bind.Widget("Window/Item/TxtItemRank", TxtItemRank);
  bind.Widget("Window/Item/TxtLevel", TxtLevel);
  bind.Widget("Window/Cost/Coins/TxtQty", TxtQty);
  bind.Widget("Window/Cost/Pieces/TxtMaterial", TxtMaterial);
  bind.Widget("Window/Item/UpdateEffect", UpdateEffect);
  bind.Widget("Window/Stats/Lines", Stats);
  bind.Widget("Window/Stats/StatLine", StatsGO);
  // The card here only shows the item.
  if (ItemInventoryPrefab* card = Item.Get()) {
    if (UIButton* tap = card->BtnDetail.Get()) tap->SuspendClick(true);
  }
}

// Fetch the item anew in each method and test for null. Don't keep the pointer across a payment,
// since the store may have changed by the time the callback runs.
ItemInventory* ItemDetailController::Data() const {
  DataManager* store = DataManager::Existing();
  return store != nullptr ? store->ItemAt(DataIID) : nullptr;
}

void ItemDetailController::SetupData(ItemInventory& item) {
  CardParts::SetActive(UpdateEffect.Get(), false);
  // Must be set before UpdateCost, which finds the item through it.
  DataIID = item.IID;
  item.New = false;
  ItemBase = item.Data();
  questOfKind_ = ItemQuests::Upgrade(item.Category);
  OnOpen();
  // The equip label and sound are set only here, not in UpdateCost, because OnEquip closes the
  // window and so they can't go stale while it is open.
  if (Text* label = TxtEquip.Get()) label->SetText(item.Equipped ? "Unequip" : "Equip");
  if (UIButton* equip = btnEquip.Get()) equip->soundStr = item.Equipped ? "unEquip" : "equip";
  UpdateCost();
}

void ItemDetailController::UpdateCost() {
  ItemInventory* item = Data();
  const DataManager* store = DataManager::Existing();
  if (item == nullptr || store == nullptr) return;
  if (ItemInventoryPrefab* card = Item.Get()) card->SetupData(*item, false, false, false, false, false, true, false, false);
  if (MaterialInventoryPrefab* pieces = Material.Get()) pieces->SetupData(item->Category);
  const Color rarity = CardParts::RarityColor(item->Rarity);
  if (Text* name = TxtItemName.Get()) {
    name->SetText(ItemBase != nullptr ? ItemBase->Name : item->Name);
    name->color = rarity;
  }
  if (Text* rank = TxtItemRank.Get()) {
    rank->SetText(std::string(RarityName(item->Rarity)));
    rank->color = rarity;
  }
  const int maxLevel = GamePlayResource::GetMaxLevelByRank(item->Rarity);
  if (Text* level = TxtLevel.Get()) level->SetText("Level " + std::to_string(item->Level) + "/" + std::to_string(maxLevel));
  // Kept in the member because OnUpgrade charges this value: the player pays the price on display.
  Cost = item->Cost();
  if (Text* qty = TxtQty.Get()) qty->SetText(std::to_string(Cost));
  const int owned = store->MaterialCount(item->Category);
  const int need = item->PieceLevelUp();
  if (Text* pieces = TxtMaterial.Get()) pieces->SetText(std::to_string(owned));
  if (UIButton* upgrade = btnUpgrade.Get()) {
    // Missing pieces or the top level block the upgrade, but missing gold doesn't: it only colours
    // the price below, and the tap still goes to PayCoins.
    const bool blocked = owned < need || item->Level >= maxLevel;
    upgrade->SuspendClick(blocked);
    if (blocked)
      upgrade->OnDisableButton();
    else
      upgrade->OnEnableButton();
  }
  if (Text* qty = TxtQty.Get()) qty->color = store->Gold_() < Cost ? CardParts::kShort : Color::White();
  if (Text* pieces = TxtMaterial.Get()) {
    pieces->color = owned < need ? CardParts::kShort : Color::White();
    // The count is coloured through the text and the needed amount by its own tag. Owning 3 of 5
    // reads "3/5", with the 3 in the kShort colour and the "/5" white.
    pieces->SetText(pieces->text() + "<color=#ffffff>/" + std::to_string(need) + "</color>");
  }
  StatLine::UpdateStats(Stats.Get(), *item, ItemBase, StatsGO.Get(), 0.f, true, false);
}

void ItemDetailController::OnUpgrade() {
  ItemInventory* item = Data();
  if (item == nullptr || !item->CanUpgrade()) return;
  const Ref<ItemDetailController> self(this);
  // The callback compares this index with DataIID, because the window may have been opened for
  // another item before the payment came through.
  const int iid = DataIID;
  ItemPayments::PayCoins(Cost, "Upgrade", [self, iid] {
    ItemDetailController* s = self.Get();
    if (s != nullptr && s->DataIID == iid) s->Upgrade();
  });
}

void ItemDetailController::Upgrade() {
  ItemInventory* item = Data();
  DataManager* store = DataManager::Existing();
  if (item == nullptr || store == nullptr) return;
  if (GameObject* effect = UpdateEffect.Get()) {
    // Off and on again restarts the effect when upgrades follow each other quickly.
    effect->SetActive(false);
    effect->SetActive(true);
  }
  // A refused upgrade ends here, without the sound or a redraw.
  if (!store->UpgradeItem(*item)) return;
  if (SoundController* sound = SoundController::Existing()) sound->PlaySound("levelUp");
  UpdateCost();
}

void ItemDetailController::OnEquip() {
  ItemInventory* item = Data();
  DataManager* store = DataManager::Existing();
  if (item == nullptr || store == nullptr) return;
  store->ToggleEquip(*item);
  if (InventoryController* screen = EquipmentScreen()) {
    // Refreshed right away, so the screen behind already shows the change while this window
    // closes.
    screen->ShowItemInventory();
    screen->OnEquip();
  }
  OnClose();
}

void ItemDetailController::OnClose() {
  // Closing a window that isn't open does nothing.
  if (!IsOpen()) return;
  GameScreen::OnClose();
}

void ItemDetailController::OnClosed() {
  GameScreen::OnClosed();
  // This refresh covers upgrades as well: they change levels and pieces, but Upgrade itself
  // redraws only this window.
  if (InventoryController* screen = EquipmentScreen()) {
    screen->CheckCanEvolve();
    screen->ShowItemInventory();
    screen->OnUpdateMaterials();
    screen->OnEquip();
  }
  if (DataManager* store = DataManager::Existing(); store != nullptr && !questOfKind_.empty())
    store->CheckQuestAndSet(questOfKind_, 0);
}
