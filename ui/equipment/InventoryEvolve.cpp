// The equipment screen's Evolve part: its list, the choice of three equal items on the
// three choice cards (Card3 the item that evolves, Card1 and Card2 the two it takes), the
// price and the way into the ceremony.
#include <optional>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/equipment/CardParts.h"
#include "ui/equipment/EvolveUIController.h"
#include "ui/equipment/InventoryController.h"
#include "ui/equipment/ItemInventoryPrefab.h"
#include "ui/equipment/ItemPayments.h"

namespace {
// The pointer leads into the card's own data, so use it only until that card is set up again. Null
// when the card is missing or holds no item.
const ItemInventory* Shown(const Ref<ItemInventoryPrefab>& card) {
  const ItemInventoryPrefab* c = card.Get();
  return c != nullptr && c->ItemInventoryInfo ? &*c->ItemInventoryInfo : nullptr;
}

bool SameItem(const ItemInventory& a, const ItemInventory* b) { return b != nullptr && b->IID >= 0 && a.IID == b->IID; }
}  // namespace

// An empty place isn't blank: ShowEvolveCopy fills it with a masked picture of the wanted item.
// The mask is what tells such a placeholder from a real choice.
bool InventoryController::HoldsChoice(const Ref<ItemInventoryPrefab>& card) const {
  const ItemInventory* item = Shown(card);
  return item != nullptr && item->IID >= 0 && !card->IsMasked();
}

// State 0 is tested first because ResetEvolve only hides the three cards, so their old items may
// still be readable. Card3 needs no mask test: in states 1 to 3 it holds the first choice.
bool InventoryController::IsChoice(const ItemInventory& item) const {
  if (EvolveState == 0 || item.IID < 0) return false;
  if (SameItem(item, Shown(Card3))) return true;
  for (const Ref<ItemInventoryPrefab>* card : {&Card1, &Card2}) {
    if (HoldsChoice(*card) && SameItem(item, Shown(*card))) return true;
  }
  return false;
}

void InventoryController::OnShowEvolveInventory() {
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  const std::vector<ItemInventory*> items = ItemList::EvolveCards(store->Inventory, ItemCategoryType);
  const ItemInventory* first = Shown(Card3);
  size_t i = 0;
  for (; i < items.size() && i < ItemInventoryPrefabs.size(); ++i) {
    ItemInventoryPrefab* card = ItemInventoryPrefabs[i].Get();
    if (card == nullptr) continue;
    const ItemInventory& item = *items[i];
    const bool top = item.Rarity == Rarity::SuperRare;
    // With nothing chosen yet, the mask falls on items that can't evolve, and OnEvolveCardTapped
    // then ignores them.
    if (EvolveState == 0 || first == nullptr) {
      card->SetupData(item, item.Equipped, !item.CanEvolve(), false, top, false, true, false, false);
      continue;
    }
    const bool chosen = IsChoice(item);
    // Both ID and rarity must match the first choice; level plays no part. With one item chosen,
    // an equal one gets the plus, while the same ID at another rarity is masked. The chosen item
    // is masked too, but a tap on it still counts, as the way to undo it.
    const bool alike = item.ID == first->ID && item.Rarity == first->Rarity;
    const bool mask = (EvolveState == 3 && !top) || !alike || chosen;
    const bool plus = alike && !chosen && EvolveState < 3;
    card->SetupData(item, item.Equipped, mask, plus, top, chosen, true, false, false);
  }
  // Pool cards beyond the list's end are hidden rather than destroyed, or they would go on showing
  // items from a longer list.
  for (; i < ItemInventoryPrefabs.size(); ++i) {
    if (ItemInventoryPrefab* card = ItemInventoryPrefabs[i].Get()) card->gameObject()->SetActive(false);
  }
}

void InventoryController::OnEvolveCardTapped(const ItemInventoryPrefab& card) {
  if (!isOpening || !card.ItemInventoryInfo) return;
  // Copied because the handlers below redraw the list, which can give the tapped card another item
  // while they still use this one.
  const ItemInventory item = *card.ItemInventoryInfo;
  if (card.IsMasked() && !IsChoice(item)) return;
  // The state picks the place the next tap fills: 0 is Card3, 1 is Card1, 2 is Card2, and at 3 all
  // are full, so a tap undoes a choice. State 1 promises only that Card1 is empty, as Card2 may
  // still be filled; in state 2 Card1 is filled and Card2 is empty.
  switch (EvolveState) {
    case 0: ChooseFirstItemToEvolve(item); break;
    case 1: ChooseSecondItemToEvolve(item); break;
    case 2: ChooseThirdItemToEvolve(item); break;
    default: UnchooseLastItemToEvolve(item); break;
  }
}

void InventoryController::ShowEvolveCard(const Ref<ItemInventoryPrefab>& card, const ItemInventory& item,
                                         bool equipped, bool masked) {
  if (ItemInventoryPrefab* c = card.Get()) c->SetupData(item, equipped, masked, false, false, false, false, false, false);
}

// Turns a place back into a masked placeholder of the first choice's kind. It reads Card3 for the
// ID and rarity, so Card3 must have been set up before.
void InventoryController::ShowEvolveCopy(const Ref<ItemInventoryPrefab>& card, bool keepEquippedMark) {
  const ItemInventory* first = Shown(Card3);
  ItemInventoryPrefab* c = card.Get();
  const DataManager* store = DataManager::Existing();
  if (first == nullptr || c == nullptr || store == nullptr) return;
  std::optional<ItemInventory> copy = store->GetItemInventoryByID(first->ID);
  if (!copy) return;
  // The empty place shows the rarity it wants.
  copy->Rarity = first->Rarity;
  const bool equipped = keepEquippedMark && c->Equipped && c->Equipped->activeSelf();
  ShowEvolveCard(card, *copy, equipped, true);
}

void InventoryController::ChooseFirstItemToEvolve(const ItemInventory& item) {
  // Card3 goes first, since the two placeholders after it are built from what it shows.
  ShowEvolveCard(Card3, item, item.Equipped, false);
  ShowEvolveCopy(Card1, false);
  ShowEvolveCopy(Card2, false);
  for (const Ref<ItemInventoryPrefab>* card : {&Card1, &Card2, &Card3}) {
    if (ItemInventoryPrefab* c = card->Get()) c->gameObject()->SetActive(true);
  }
  EvolveState = 1;
  OnShowEvolveInventory();
}

void InventoryController::ChooseSecondItemToEvolve(const ItemInventory& item) {
  if (SameItem(item, Shown(Card3))) {
    UnchooseFirstItemToEvolve();
    return;
  }
  if (HoldsChoice(Card2) && SameItem(item, Shown(Card2))) {
    UnchooseThirdItemToEvolve();
    return;
  }
  ShowEvolveCard(Card1, item, item.Equipped, false);
  // The third place may still hold a choice (the second was undone after it).
  if (HoldsChoice(Card2)) {
    EvolveState += 1;
    CheckBtnEvolve();
  }
  EvolveState += 1;
  OnShowEvolveInventory();
}

void InventoryController::ChooseThirdItemToEvolve(const ItemInventory& item) {
  if (SameItem(item, Shown(Card3))) {
    UnchooseFirstItemToEvolve();
    return;
  }
  if (HoldsChoice(Card1) && SameItem(item, Shown(Card1))) {
    UnchooseSecondItemToEvolve();
    return;
  }
  ShowEvolveCard(Card2, item, item.Equipped, false);
  EvolveState = 3;
  OnShowEvolveInventory();
  CheckBtnEvolve();
}

// Reached from state 3, the only one in which the confirm is open, so the confirm and its price
// are shut before any choice is dropped.
void InventoryController::UnchooseLastItemToEvolve(const ItemInventory& item) {
  if (UIButton* confirm = BtnConfirmEvolve.Get()) {
    confirm->OnDisableButton();
    confirm->SuspendClick(true);
  }
  if (Text* price = TxtGoldEvolve.Get()) price->gameObject()->SetActive(false);
  if (SameItem(item, Shown(Card3)))
    UnchooseFirstItemToEvolve();
  else if (SameItem(item, Shown(Card2)))
    UnchooseThirdItemToEvolve();
  else
    UnchooseSecondItemToEvolve();
}

// The first choice decides what counts as equal, so dropping it drops the other two as well. Card3
// also becomes a masked placeholder, leaving no place that holds a choice.
void InventoryController::UnchooseFirstItemToEvolve() {
  ShowEvolveCopy(Card1, false);
  ShowEvolveCopy(Card2, false);
  ShowEvolveCopy(Card3, false);
  for (const Ref<ItemInventoryPrefab>* card : {&Card1, &Card2, &Card3}) {
    if (ItemInventoryPrefab* c = card->Get()) c->gameObject()->SetActive(false);
  }
  EvolveState = 0;
  OnShowEvolveInventory();
}

void InventoryController::UnchooseSecondItemToEvolve() {
  ShowEvolveCopy(Card1, false);
  // Set to 1 even when Card2 keeps its choice, so that the next tap fills Card1.
  EvolveState = 1;
  OnShowEvolveInventory();
}

void InventoryController::UnchooseThirdItemToEvolve() {
  ShowEvolveCopy(Card2, true);
  // Card1 may be empty already, if the second choice was undone before the third. The state must
  // then stay at 1, or the next tap would fill Card2 and leave Card1 without an item.
  EvolveState = HoldsChoice(Card1) ? 2 : 1;
  OnShowEvolveInventory();
}

void InventoryController::ResetEvolve() {
  for (const Ref<ItemInventoryPrefab>* card : {&Card1, &Card2, &Card3}) {
    if (ItemInventoryPrefab* c = card->Get()) c->gameObject()->SetActive(false);
  }
  if (Text* price = TxtGoldEvolve.Get()) price->gameObject()->SetActive(false);
  EvolveState = 0;
  if (UIButton* confirm = BtnConfirmEvolve.Get()) {
    confirm->OnDisableButton();
    confirm->SuspendClick(true);
  }
  OnShowEvolveInventory();
}

void InventoryController::CheckBtnEvolve() {
  const ItemInventory* first = Shown(Card3);
  const ItemInventoryBase* def = first != nullptr ? first->Data() : nullptr;
  const DataManager* store = DataManager::Existing();
  if (def == nullptr || store == nullptr) return;
  // The confirm opens even when gold is short. With 300 gold and a price of 500 the price takes
  // the kShort colour, and OnConfirmEvolve offers the gem route instead.
  if (UIButton* confirm = BtnConfirmEvolve.Get()) {
    confirm->OnEnableButton();
    confirm->SuspendClick(false);
  }
  if (Text* price = TxtGoldEvolve.Get()) {
    price->SetText(Constants::FormatNum(def->PriceEvolve));
    price->color = store->Gold_() < def->PriceEvolve ? CardParts::kShort : Color::White();
    price->gameObject()->SetActive(true);
  }
}

void InventoryController::OnConfirmEvolve() {
  const ItemInventory* first = Shown(Card3);
  const ItemInventoryBase* def = first != nullptr ? first->Data() : nullptr;
  const DataManager* store = DataManager::Existing();
  if (EvolveState != 3 || def == nullptr || store == nullptr) return;
  if (store->Gold_() < def->PriceEvolve) {
    const Ref<InventoryController> self(this);
    ItemPayments::OpenGemForCoins(def->PriceEvolve, "Evolve", [self] {
      if (InventoryController* s = self.Get()) s->StartCeremony(true);
    });
    return;
  }
  // No coins are taken here or in StartCeremony; the ceremony is only told whether gems paid.
  StartCeremony(false);
}

void InventoryController::StartCeremony(bool paidWithGems) {
  UIController* hub = UIController::Existing();
  ::EvolveUIController* ceremony = hub != nullptr ? hub->EvolveUIController.Get() : nullptr;
  ItemInventory* keep = Card3 ? Card3->LiveItem() : nullptr;
  ItemInventory* second = Card1 ? Card1->LiveItem() : nullptr;
  ItemInventory* third = Card2 ? Card2->LiveItem() : nullptr;
  // Everything is checked before the confirm is suspended, so a start that can't go ahead leaves
  // it usable.
  if (ceremony == nullptr || keep == nullptr || second == nullptr || third == nullptr) return;
  // One ceremony per choice: the confirm waits for the next one.
  if (UIButton* confirm = BtnConfirmEvolve.Get()) confirm->SuspendClick(true);
  ceremony->SetupData(*second, *third, *keep, paidWithGems);
}
