/*
 * Runs the evolve popup from opening to closing. SetupData fills three cards, clears what an
 * earlier ceremony left behind and starts the animation after a delay; from there the animator
 * drives the flow through the two callbacks set in Bind, its event to EvolveItem and its finished
 * state to OnAnimationComplete. The items are kept as IIDs and looked up in DataManager at the
 * later stages, since time passes in between. Closing hands back to the equipment screen, which
 * has to redraw because items and totals may have changed.
 */
#include "ui/equipment/EvolveUIController.h"

#include <vector>

#include "equipment/StatLine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScreenBinder.h"
#include "state/DataManager.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/equipment/CardFollow.h"
#include "ui/equipment/CardParts.h"
#include "ui/equipment/InventoryController.h"
#include "ui/equipment/ItemInventoryPrefab.h"

namespace {
Ref<ItemInventoryPrefab> CardAt(ScreenBinder& bind, const std::string& path) {
  Ref<GameObject> go;
  bind.Widget(path, go);
  return go ? Ref<ItemInventoryPrefab>(ItemInventoryPrefab::On(*go)) : Ref<ItemInventoryPrefab>();
}

InventoryController* EquipmentScreen() {
  UIController* hub = UIController::Existing();
  return hub != nullptr ? hub->InventoryController.Get() : nullptr;
}
}  // namespace

void EvolveUIController::Bind(ScreenBinder& bind) {
  PobdownObject::Bind(bind);
  bind.Widget("Window/Ceremony", Skeleton);
  bind.Widget("Window/Ceremony/Card1GO", Card1GO);
  bind.Widget("Window/Ceremony/Card2GO", Card2GO);
  Card1 = CardAt(bind, "Window/Ceremony/Card1GO/Card1");
  Card2 = CardAt(bind, "Window/Ceremony/Card2GO/Card2");
  Card3 = CardAt(bind, "Window/Card3");
  bind.Widget("Window/Card3", Card3Transform);
  Ref<GameObject> bone;
  bind.Widget("Window/Ceremony/Bone", bone);
  // Card3 lies outside Window/Ceremony in the layout, so it does not move with the ceremony by
  // itself; CardFollow ties it to the bone. Without a bone the target is null.
  if (Transform* card = Card3Transform.Get()) {
    auto* follow = CardParts::Own<CardFollow>(card->gameObject());
    follow->target = bone ? bone->transform() : nullptr;
    Card3BoneFollow = follow;
  }
  bind.Widget("Window/Stats", Stats);
  bind.Widget("Window/Stats/Lines", StatsTransform);
  bind.Widget("Window/Stats/StatLine", StatsPrefab);
  bind.Widget("Window", GraphicRaycaster);
  bind.Widget("Window/Stats", GraphicRaycaster2);
  Ref<GameObject> close;
  bind.Widget("Window/BtnClose", close);
  BtnClose = close ? UIButton::On(*close) : nullptr;
  const Ref<EvolveUIController> self(this);
  if (UIButton* b = BtnClose.Get())
    b->SetUpEvent([self] {
      if (EvolveUIController* s = self.Get()) s->OnClosee();
    });
  if (::Animator* ceremony = Skeleton.Get()) {
    ceremony->SetEventHandler("onfx", [self] {
      if (EvolveUIController* s = self.Get()) s->EvolveItem();
    });
    ceremony->onStateComplete = [self](const std::string& state) {
      if (EvolveUIController* s = self.Get()) s->OnAnimationComplete(state);
    };
  }
}

void EvolveUIController::SetupData(const ItemInventory& card1, const ItemInventory& card2, const ItemInventory& card3,
                                   bool gem) {
  OnOpen();
  if (::Animator* anim = Animator.Get()) anim->Play("PopupEvolve");
  if (Transform* lines = StatsTransform.Get()) {
    // Walks a copy of the child list, so the loop holds even if destroying a line changes the list
    // itself.
    for (Transform* line : std::vector<Transform*>(lines->children())) Object::Destroy(line->gameObject());
  }
  Gem = gem;
  iid1_ = card1.IID;
  iid2_ = card2.IID;
  iid3_ = card3.IID;
  // Lets the next "onfx" event through; EvolveItem sets it again.
  evolved_ = false;
  if (CardFollow* follow = Card3BoneFollow.Get()) follow->SetEnabled(true);
  CardParts::SetActive(Card1GO.Get(), true);
  CardParts::SetActive(Card2GO.Get(), true);
  CardParts::SetActive(Stats.Get(), false);
  if (UIButton* close = BtnClose.Get()) close->gameObject()->SetActive(false);
  if (Transform* card = Card3Transform.Get()) card->SetLocalScale({1, 1});
  const std::pair<const Ref<ItemInventoryPrefab>*, const ItemInventory*> cards[] = {
      {&Card1, &card1}, {&Card2, &card2}, {&Card3, &card3}};
  for (const auto& [card, item] : cards) {
    if (ItemInventoryPrefab* c = card->Get()) c->SetupData(*item, item->Equipped, false, false, false, false, true, false, false);
  }
  // The ceremony starts from its rest pose, half a second after the popup opens.
  if (::Animator* ceremony = Skeleton.Get()) ceremony->Play("Rest");
  // A start or stat lines still pending from an earlier ceremony would otherwise run into this
  // one.
  DelayedCalls::Kill(start_);
  DelayedCalls::Kill(stats_);
  const Ref<EvolveUIController> self(this);
  start_ = DelayedCalls::After(this, kAnimationDelay, [self] {
    EvolveUIController* s = self.Get();
    if (s == nullptr) return;
    if (::Animator* ceremony = s->Skeleton.Get()) ceremony->Play("animation");
  });
}

void EvolveUIController::EvolveItem() {
  // The event fires once per ceremony; a replay changes nothing more.
  if (evolved_) return;
  // Set before the checks below, so a failed attempt is not tried again until SetupData resets it.
  evolved_ = true;
  DataManager* store = DataManager::Existing();
  if (store == nullptr) return;
  // The item to keep is the third card but goes first into EvolveItems; the two consumed ones
  // follow in card order.
  ItemInventory* keep = store->ItemAt(iid3_);
  ItemInventory* second = store->ItemAt(iid1_);
  ItemInventory* third = store->ItemAt(iid2_);
  if (keep == nullptr || second == nullptr || third == nullptr) return;
  if (!store->EvolveItems(*keep, *second, *third, Gem)) return;
  if (ItemInventoryPrefab* card = Card3.Get()) card->SetupData(*keep, false, false, false, false, false, true, false, false);
  CardParts::SetActive(Card1GO.Get(), false);
  CardParts::SetActive(Card2GO.Get(), false);
  // A worn item it took is off the hero now: the screen's totals follow at once.
  if (InventoryController* screen = EquipmentScreen()) screen->OnEquip();
}

void EvolveUIController::OnAnimationComplete(const std::string& state) {
  // The callback gets the name of whatever state finished; only the ceremony itself may bring up
  // the stats and the close button.
  if (state != "animation") return;
  CardParts::SetActive(Stats.Get(), true);
  if (CardFollow* follow = Card3BoneFollow.Get()) follow->SetEnabled(false);
  if (UIButton* close = BtnClose.Get()) close->gameObject()->SetActive(true);
  // EvolveItem hides these as well, but it returns before that when an item is missing or the
  // store refuses.
  CardParts::SetActive(Card1GO.Get(), false);
  CardParts::SetActive(Card2GO.Get(), false);
  if (::Animator* anim = Animator.Get()) anim->Play("PopdownEvolve");
  SetInput(true);
  const Ref<EvolveUIController> self(this);
  stats_ = DelayedCalls::After(this, kStatsDelay, [self] {
    EvolveUIController* s = self.Get();
    DataManager* store = DataManager::Existing();
    if (s == nullptr || store == nullptr) return;
    // Looked up again by IID, as the inventory may have changed during the delay; if the item is
    // gone, no lines are drawn.
    const ItemInventory* evolved = store->ItemAt(s->iid3_);
    if (evolved == nullptr) return;
    StatLine::UpdateStats(s->StatsTransform.Get(), *evolved, evolved->Data(), s->StatsPrefab.Get(),
                          kSecondsBetweenLines, false, false);
  });
}

void EvolveUIController::SetInput(bool on) {
  for (const Ref<CanvasGroup>* group : {&GraphicRaycaster, &GraphicRaycaster2}) {
    if (CanvasGroup* g = group->Get()) g->interactable = on;
  }
}

void EvolveUIController::OnClosee() {
  if (!IsOpen()) return;
  // The qualified call matters: OnClose is overridden to call OnClosee, so an unqualified call
  // would come straight back here.
  PobdownObject::OnClose();
  SetInput(false);
  if (InventoryController* screen = EquipmentScreen()) {
    screen->ResetEvolve();
    screen->OnShowEvolveInventory();
    // Redraws the worn slots and totals; CheckCanEvolve then recomputes the badge, since the
    // consumed items may have been the last that made an evolve possible.
    screen->OnEquip();
    screen->CheckCanEvolve();
  }
}
