// Item changes the equipment screens make: upgrade, wearing, evolve and dismantle.
#include <algorithm>

#include "equipment/ItemQuests.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"

namespace {
bool IsSlot(const std::vector<int>& equipped, Category category) {
  return static_cast<size_t>(category) < equipped.size();
}
}  // namespace

// An item's IID is its index in Inventory. Consumed items stay in the vector with Removed set, so
// the indexes held by Equipped and by other items keep their meaning; erasing an element would
// shift them.
ItemInventory* DataManager::ItemAt(int iid) {
  if (iid < 0 || iid >= static_cast<int>(Inventory.size())) return nullptr;
  return &Inventory[static_cast<size_t>(iid)];
}

bool DataManager::UpgradeItem(ItemInventory& item) {
  const ItemInventoryBase* def = item.Data();
  if (def == nullptr || item.Removed || !item.CanUpgrade()) return false;
  item.Level = SaturatingMath::Add(item.Level, 1);
  const int pieces = item.PieceLevelUp();
  int& owned = Materials[static_cast<size_t>(item.Category)];
  owned = SaturatingMath::Sub(owned, pieces);
  Services::Get().Events().LogEvent("SpendPiece", "number", pieces);
  Services::Get().Events().LogEvent("Upgrade", "type", def->ID);
  CheckQuestAndIncrease(ItemQuests::Upgrade(item.Category), 1);
  // Assigning through the setter rather than the field keeps the streak rule in one place. The
  // check skips the write when there is no streak to end.
  if (DifficultLoseCount() > 0) DifficultLoseCount(0);
  return true;
}

void DataManager::ToggleEquip(ItemInventory& item) {
  if (!IsSlot(Equipped, item.Category)) {
    Log::Error("ToggleEquip: the record has no slot for this kind; nothing changes");
    return;
  }
  // A reference into Equipped, so both branches below write the record itself. The slot and the
  // items' Equipped flags must change together: at most one item per slot carries the flag, and
  // the slot holds that item's IID or -1.
  int& slot = Equipped[static_cast<size_t>(item.Category)];
  if (item.Equipped) {
    item.Equipped = false;
    slot = -1;
  } else if (!item.Removed) {
    // The item worn until now loses its flag before the slot is overwritten, because the slot is
    // the only way to find it here. An empty slot of -1 makes ItemAt return null.
    if (ItemInventory* worn = ItemAt(slot)) worn->Equipped = false;
    item.Equipped = true;
    slot = item.IID;
  }
  EquipItem();
}

bool DataManager::EvolveItems(ItemInventory& keep, ItemInventory& second, ItemInventory& third, bool paidWithGems) {
  const ItemInventoryBase* def = keep.Data();
  // Compares addresses as well as contents, since one item passed twice would match itself in
  // identifier and rarity and pay for the evolution with fewer than three items.
  const bool equal = def != nullptr && &keep != &second && &keep != &third && &second != &third &&
                     second.ID == keep.ID && third.ID == keep.ID && second.Rarity == keep.Rarity &&
                     third.Rarity == keep.Rarity && keep.Rarity != Rarity::SuperRare && !keep.Removed &&
                     !second.Removed && !third.Removed;
  if (!equal) {
    Log::Error("EvolveItems: not three unconsumed items of one kind and rarity; nothing changes");
    return false;
  }
  CheckQuestAndIncrease(ItemQuests::kEvolve, 1);
  // Has to run before the rarity is raised below, so the quest is looked up by the rarity the
  // three items had, not by the one they become.
  CheckQuestAndIncrease(ItemQuests::Evolve(keep.Category, keep.Rarity), 1);
  keep.Level = 1;
  keep.Rarity = static_cast<Rarity>(static_cast<int>(keep.Rarity) + 1);
  bool undressed = false;
  for (ItemInventory* consumed : {&second, &third}) {
    consumed->Removed = true;
    if (consumed->Equipped && IsSlot(Equipped, consumed->Category)) {
      consumed->Equipped = false;
      int& slot = Equipped[static_cast<size_t>(consumed->Category)];
      // The slot is emptied only if it really points at this item; a slot that already names
      // another item is left alone.
      if (slot == consumed->IID) slot = -1;
      undressed = true;
    }
  }
  if (!paidWithGems) Gold_(SaturatingMath::Sub(Gold, def->PriceEvolve));
  if (DifficultLoseCount() > 0) DifficultLoseCount(0);
  Services::Get().Events().LogEvent("Evole", "type", keep.ID);
  if (undressed) EquipItem();
  return true;
}

int DataManager::RemoveItems(const std::vector<int>& iids) {
  int removed = 0;
  for (int iid : iids) {
    ItemInventory* item = ItemAt(iid);
    // Setting Removed also guards against duplicates in the list: for {4, 4} the second 4 is
    // skipped and the result is 1.
    if (item == nullptr || item->Removed || item->Equipped) continue;
    item->Removed = true;
    ++removed;
  }
  return removed;
}
