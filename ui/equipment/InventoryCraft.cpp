// The equipment screen's Craft part: up to six items chosen to dismantle, their yield and
// fee, and the dismantle as one transaction. Its choice and yield are fixed at the confirm;
// until the sequence ends the confirm, the cards, the tabs and Back wait; at its end the
// items are marked consumed and the pieces handed to the reward popup in one step. Hidden
// or closed midway, the screen completes it at once.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/sys/Log.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/equipment/ButtonCategory.h"
#include "ui/equipment/CardParts.h"
#include "ui/equipment/InventoryController.h"
#include "ui/equipment/ItemInventoryPrefab.h"
#include "ui/equipment/ItemPayments.h"
#include "ui/equipment/MaterialInventoryPrefab.h"

namespace {
// Timing of the dismantle sequence in seconds: a lead, one step per item, then a tail. Three items
// take 0.2 + 3 * 0.3 + 0.7 = 1.8 seconds, six take 2.7.
constexpr double kCraftLead = 0.2;
constexpr double kCraftPerItem = 0.3;
constexpr double kCraftTail = 0.7;
}  // namespace

// Puts the part back to an empty choice: the slots show their pluses, the counters are hidden, and
// the confirm stays suspended until CheckMaterialEarnAfterCraft finds pieces to earn. FinishCraft
// comes through here too, so the indexes of dismantled items don't linger in the choice.
void InventoryController::ApplyCraftPart() {
  ShowItemInventory();
  if (UIButton* confirm = BtnConfirmCraft.Get()) confirm->SuspendClick(true);
  if (Text* price = TxtCraftPrice.Get()) price->SetText("0");
  ItemInventoryToCraft.clear();
  mH = mS = mA = mW = totalMaterialEarn = 0;
  // ItemToCraft, Pluses and CraftEffect all have kCraftSlots entries, so one index serves the
  // three.
  for (size_t i = 0; i < ItemToCraft.size(); ++i) {
    if (ItemInventoryPrefab* card = ItemToCraft[i].Get()) card->gameObject()->SetActive(false);
    CardParts::SetActive(Pluses[i].Get(), true);
    CardParts::SetActive(CraftEffect[i].Get(), false);
  }
  for (const Ref<MaterialInventoryPrefab>& counter : MaterialEarn) {
    if (MaterialInventoryPrefab* c = counter.Get()) c->gameObject()->SetActive(false);
  }
}

// Works as a toggle: an item already chosen is taken out, a new one goes into the first free slot.
// Slots fill without gaps, so slot i shows ItemInventoryToCraft[i]. The crafting_ test turns list
// taps away during the sequence, since SuspendForCraft doesn't suspend the cards themselves.
void InventoryController::AddItemToCraft(const ItemInventory& item) {
  if (crafting_ || !isOpening || item.IID < 0) return;
  if (ItemInventoryToCraft.size() >= static_cast<size_t>(kCraftSlots)) return;
  const auto chosen = std::find(ItemInventoryToCraft.begin(), ItemInventoryToCraft.end(), item.IID);
  if (chosen != ItemInventoryToCraft.end()) {
    ItemInventoryToCraft.erase(chosen);
    // After the erase, n is both the new count and the index of the last slot that was filled.
    // Taking 9 out of {4, 9, 2} leaves {4, 2}: n is 2, slot 2 gets its plus back, and
    // ShowCraftChoice redraws slot 1 with item 2.
    const size_t n = ItemInventoryToCraft.size();
    CardParts::SetActive(Pluses[n].Get(), true);
    if (ItemInventoryPrefab* card = ItemToCraft[n].Get()) card->gameObject()->SetActive(false);
    ShowCraftChoice();
  } else {
    const size_t n = ItemInventoryToCraft.size();
    CardParts::SetActive(Pluses[n].Get(), false);
    if (ItemInventoryPrefab* card = ItemToCraft[n].Get())
      card->SetupData(item, false, false, false, false, false, true, false, false);
    ItemInventoryToCraft.push_back(item.IID);
  }
  CheckMaterialEarnAfterCraft();
  ShowItemInventory();
}

void InventoryController::ShowCraftChoice() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  for (size_t i = 0; i < ItemInventoryToCraft.size(); ++i) {
    const ItemInventory* item = store->ItemAt(ItemInventoryToCraft[i]);
    ItemInventoryPrefab* card = ItemToCraft[i].Get();
    if (item != nullptr && card != nullptr) card->SetupData(*item, false, false, false, false, false, true, false, false);
  }
}

// Recomputes the yield from the whole choice instead of adding or subtracting one item, so the
// totals can't drift from the list after repeated taps.
void InventoryController::CheckMaterialEarnAfterCraft() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  std::vector<const ItemInventory*> items;
  for (int iid : ItemInventoryToCraft) items.push_back(store->ItemAt(iid));
  const DismantleYield yield = DismantleYield::Of(items);
  mH = yield.mH;
  mS = yield.mS;
  mA = yield.mA;
  mW = yield.mW;
  for (size_t c = 0; c < MaterialEarn.size(); ++c) {
    MaterialInventoryPrefab* counter = MaterialEarn[c].Get();
    if (counter == nullptr) continue;
    // Looked up by the counter's own Category, so the order of MaterialEarn doesn't matter here.
    const int pieces = yield.Pieces(counter->Category);
    counter->gameObject()->SetActive(pieces > 0);
    if (pieces > 0) counter->SetQty(pieces);
  }
  totalMaterialEarn = yield.total();
  UIButton* confirm = BtnConfirmCraft.Get();
  if (totalMaterialEarn == 0) {
    if (confirm != nullptr) {
      confirm->SuspendClick(true);
      confirm->OnDisableButton();
    }
    return;
  }
  if (confirm != nullptr) {
    confirm->SuspendClick(false);
    confirm->OnEnableButton();
  }
  if (Text* price = TxtCraftPrice.Get()) price->SetText(std::to_string(yield.Fee()));
}

void InventoryController::OnConfirmCraft() {
  if (crafting_ || ItemInventoryToCraft.empty()) return;
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  std::vector<const ItemInventory*> items;
  for (int iid : ItemInventoryToCraft) items.push_back(store->ItemAt(iid));
  // Worked out afresh from the store, not taken from mH and the other displayed totals. This one
  // value sets the fee and is carried on to the hand-out.
  const DismantleYield yield = DismantleYield::Of(items);
  if (yield.total() == 0) return;
  if (UIButton* confirm = BtnConfirmCraft.Get()) confirm->OnEnableButton();
  // What is paid for is what is chosen now, whatever happens to the screen meanwhile.
  const Ref<InventoryController> self(this);
  // The callback tests self because the screen may be gone by the time it runs.
  ItemPayments::PayCoins(yield.Fee(), "Craft", [self, chosen = ItemInventoryToCraft, yield] {
    if (InventoryController* s = self.Get()) s->StartCraft(chosen, yield);
  });
}

void InventoryController::StartCraft(std::vector<int> items, DismantleYield yield) {
  if (crafting_) {
    Log::Error("Dismantle: a second confirm while one is under way; nothing more is done");
    return;
  }
  // The flag and the fixed choice are stored before the routine starts, so FinishCraft can
  // complete the dismantle from the members alone, wherever it is called from.
  crafting_ = true;
  craftItems_ = items;
  craftYield_ = yield;
  SuspendForCraft(true);
  craftRun_ = StartRoutine(ICraft(std::move(items), yield));
  // On a hidden screen no routine runs: the dismantle completes at once.
  if (!craftRun_ && crafting_) FinishCraft(false);
}

Routine InventoryController::ICraft(std::vector<int> items, DismantleYield yield) {
  (void)yield;
  co_await WaitSeconds(kCraftLead);
  for (size_t i = 0; i < items.size() && i < CraftEffect.size(); ++i) {
    if (GameObject* effect = CraftEffect[i].Get()) {
      // Off and on again restarts the effect even if it was still active. Item i's effect starts
      // 0.2 + 0.3 * i seconds in, so the third one starts at 0.8.
      effect->SetActive(false);
      effect->SetActive(true);
    }
    co_await WaitSeconds(kCraftPerItem);
  }
  co_await WaitSeconds(kCraftTail);
  // Cleared first, or FinishCraft would stop the very routine it is being called from.
  craftRun_ = {};
  FinishCraft(false);
}

void InventoryController::FinishCraft(bool credit) {
  if (!crafting_) return;
  // Dropped before anything is handed out: a second call then returns at the test above, so a
  // dismantle can't remove its items or give its pieces twice.
  crafting_ = false;
  if (craftRun_) {
    StopRoutine(craftRun_);
    craftRun_ = {};
  }
  const std::vector<int> items = std::move(craftItems_);
  const DismantleYield yield = craftYield_;
  craftItems_.clear();
  craftYield_ = {};
  if (DataManager* store = DataManager::Existing()) {
    store->RemoveItems(items);
    if (credit) {
      const std::pair<Category, int> pieces[] = {{Category::Helmet, yield.mH},
                                                 {Category::Weapon, yield.mW},
                                                 {Category::Armor, yield.mA},
                                                 {Category::Shield, yield.mS}};
      for (const auto& [category, qty] : pieces) {
        if (qty > 0) store->AddMaterialToInventory(static_cast<int>(category), qty);
      }
    } else {
      ItemPayments::HandOut(0, 0, yield.mH, yield.mS, yield.mA, yield.mW);
    }
  }
  SuspendForCraft(false);
  // Only the reset of the view depends on the Craft part being on show; the removal and the
  // hand-out above happen either way.
  if (gameObject()->activeInHierarchy() && Part == InventoryPart::Craft) {
    ApplyCraftPart();
    if (UIButton* confirm = BtnConfirmCraft.Get()) confirm->OnDisableButton();
  }
  OnUpdateMaterials();
}

// StartCraft and FinishCraft call this as a pair. Without the second call Back, the tabs and the
// filters would stay dead after a dismantle.
void InventoryController::SuspendForCraft(bool suspended) {
  for (const Ref<UIButton>* button : {&btnBack, &BtnEquipped, &BtnEvol, &BtnCraft, &btnSort, &BtnConfirmCraft}) {
    if (UIButton* b = button->Get()) b->SuspendClick(suspended);
  }
  for (const Ref<ButtonCategory>* tab : {&btnAll, &btnWeapon, &btnHelmet, &btnArmor, &btnShield}) {
    if (ButtonCategory* b = tab->Get()) b->SuspendClick(suspended);
  }
  // The confirm stays suspended until a new choice yields something.
  if (!suspended) {
    if (UIButton* confirm = BtnConfirmCraft.Get()) confirm->SuspendClick(true);
  }
}
