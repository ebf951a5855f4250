/*
 * Runs a mana-skill slot through its life: filled or emptied by SetupData, fired by StartUsing,
 * switched on, counted down and switched off. The animator drives the steps, because
 * OnAnimComplete turns the end of "start" into SwitchOn and the end of "end" into SwitchOff; a
 * frame lacking those states takes the same steps directly. on_ guards both switches against
 * running twice. Slots also act on one another through the hub's list, masking held skills and
 * hiding buy buttons while a skill runs. Attach has to come before Start, which reads the
 * references it fills.
 */
#include "ui/battle/IngameSkillInventory.h"

#include <string>

#include "battle/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "state/ManaSkillQueue.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"
#include "ui/equipment/BuySkillUIController.h"
#include "ui/equipment/SkillInventoryPrefab.h"

namespace {
GameObject* Child(GameObject& root, const char* path) {
  Transform* t = root.transform()->Find(path);
  return t != nullptr ? t->gameObject() : nullptr;
}

template <class T>
T* ComponentAt(GameObject& root, const char* path) {
  GameObject* go = Child(root, path);
  return go != nullptr ? go->GetComponent<T>() : nullptr;
}

// The battle's three slots, in display order.
std::vector<IngameSkillInventory*> Slots() {
  // Empty references are dropped, so a position in this list need not match the position in the
  // hub's own list.
  std::vector<IngameSkillInventory*> slots;
  if (UIController* hub = UIController::Existing())
    for (const Ref<IngameSkillInventory>& ref : hub->IngameSkillInventories)
      if (IngameSkillInventory* slot = ref.Get()) slots.push_back(slot);
  return slots;
}
}  // namespace

// Can be called again on the same root: the component already there is reused and its references
// are looked up afresh.
IngameSkillInventory* IngameSkillInventory::Attach(GameObject& root) {
  auto* slot = root.GetComponent<IngameSkillInventory>();
  if (slot == nullptr) slot = root.AddComponent<IngameSkillInventory>();
  slot->SlotAnim = root.GetComponent<Animator>();
  slot->TxtTimeLeft = ComponentAt<Text>(root, "TxtTimeLeft");
  slot->Mask = Child(root, "Mask");
  if (GameObject* buy = Child(root, "BtnBuy")) slot->BtnBuy = UIButton::On(*buy);
  slot->BoneMove = ComponentAt<RectTransform>(root, "control_move");
  if (GameObject* skill = Child(root, "control_move/SkillInventoryPrefab")) {
    ::SkillInventoryPrefab* button = SkillInventoryPrefab::Attach(*skill);
    // Slot and button point at each other, so the button can reach its slot and the slot can set
    // the button's type and visibility.
    button->SkillButtonType = SkillButtonType::InGame;
    button->IngameSkillInventory = slot;
    slot->SkillInventoryPrefab = button;
  }
  return slot;
}

void IngameSkillInventory::Start() {
  // The rest position is taken before a skill is fired; SwitchOn puts the bone back there.
  if (const RectTransform* bone = BoneMove.Get()) oldpos = bone->anchoredPosition();
  if (UIButton* buy = BtnBuy.Get()) buy->SetUpEvent([this] { OnBuy(); });
  if (Animator* anim = SlotAnim.Get()) anim->onStateComplete = [this](const std::string& state) { OnAnimComplete(state); };
  started_ = true;
}

IngameSkillInventory* IngameSkillInventory::FirstEmpty() {
  for (IngameSkillInventory* slot : Slots())
    if (!slot->IsShow) return slot;
  return nullptr;
}

// Without a hub or a shop the answer is 0, which keeps the buy buttons hidden.
int IngameSkillInventory::BuysLeft() {
  UIController* hub = UIController::Existing();
  const BuySkillUIController* shop = hub != nullptr ? hub->BuySkillUIController.Get() : nullptr;
  return shop != nullptr ? shop->BuyCount : 0;
}

// A slot without a button answers Freeze, so callers get a valid type but cannot tell this case
// apart.
ManaSkillType IngameSkillInventory::HeldType() const {
  const ::SkillInventoryPrefab* button = SkillInventoryPrefab.Get();
  return button != nullptr ? button->ManaSkillType : ManaSkillType::Freeze;
}

void IngameSkillInventory::ShowBuy(bool shown) {
  if (UIButton* buy = BtnBuy.Get()) buy->gameObject()->SetActive(shown);
}

void IngameSkillInventory::ShowMask(bool shown) {
  if (GameObject* mask = Mask.Get()) mask->SetActive(shown);
}

void IngameSkillInventory::PlayPose() {
  if (Animator* anim = SlotAnim.Get()) anim->Play("setup");
}

void IngameSkillInventory::SetupData(ManaSkillType type, bool isShow, bool showeffect, bool usenow) {
  // A countdown still running ends here without switching off.
  StopRoutine(countdown_);
  countdown_ = {};
  // With on_ cleared, a late end of the "end" animation stops at SwitchOff's guard and cannot
  // empty the refilled slot.
  on_ = false;
  PlayPose();
  IsShow = isShow;
  ::SkillInventoryPrefab* button = SkillInventoryPrefab.Get();
  if (button != nullptr) button->gameObject()->SetActive(isShow);
  ShowMask(false);
  if (Text* left = TxtTimeLeft.Get()) {
    left->SetText("");
    left->gameObject()->SetActive(false);
  }
  if (isShow) {
    ShowBuy(false);
    if (button != nullptr) {
      button->ManaSkillType = type;
      button->SetupData();
    }
  } else {
    ShowBuy(BuysLeft() > 0);
  }
  if (showeffect) {
    if (Animator* anim = SlotAnim.Get()) anim->Play("collect");
  }
  // Comes last because the button needs its type and data before it is used.
  if (usenow && button != nullptr) button->UseInGame();
}

void IngameSkillInventory::StartUsing() {
  Animator* anim = SlotAnim.Get();
  // A missing "start" state would report no completion, and the skill would wait for SwitchOn
  // without end.
  if (anim == nullptr || !anim->HasState("start")) {
    // No frame to animate: the skill switches on at once.
    SwitchOn();
    return;
  }
  PlayPose();
  anim->Play("start");
}

void IngameSkillInventory::OnBuy() {
  UIController* hub = UIController::Existing();
  if (BuySkillUIController* shop = hub != nullptr ? hub->BuySkillUIController.Get() : nullptr) shop->OnOpen();
}

void IngameSkillInventory::OnAnimComplete(const std::string& state) {
  if (state == "start") {
    SwitchOn();
  } else if (state == "end") {
    SwitchOff();
  }
}

void IngameSkillInventory::SwitchOn() {
  if (on_) return;
  on_ = true;
  if (RectTransform* bone = BoneMove.Get()) bone->SetAnchoredPosition(oldpos);
  if (Animator* anim = SlotAnim.Get()) anim->Play("on");
  for (IngameSkillInventory* slot : Slots()) {
    // With this slot firing, a second slot holding a skill and a third empty, the second is masked
    // and no slot shows a buy button. A slot whose own skill is running stays unmasked.
    if (slot != this && slot->IsShow && !slot->on_) slot->ShowMask(true);
    slot->ShowBuy(false);
  }
  const ManaSkillType type = HeldType();
  if (PlayerController* hero = PlayerController::Existing()) hero->ManaSkillOn(type);
  ManaSkillQueue::RemoveFirst(DataManager::Instance()->UsedSkill, type);
  // Stops an earlier countdown so that two cannot write the same text and end the skill early.
  StopRoutine(countdown_);
  countdown_ = StartRoutine(ICountdown());
}

Routine IngameSkillInventory::ICountdown() {
  Text* left = TxtTimeLeft.Get();
  if (left != nullptr) left->gameObject()->SetActive(true);
  // The fraction of time is dropped: 8 shows 8 down to 1 with a second's wait after each number,
  // and a value below 1 ends the skill with no wait.
  for (int n = static_cast<int>(time); n >= 1; --n) {
    if (Text* t = TxtTimeLeft.Get()) t->SetText(std::to_string(n));
    co_await WaitSeconds(1);
  }
  // The handle is cleared as the routine is about to finish, so it no longer names a countdown.
  // The skill itself stays on until "end" has played.
  countdown_ = {};
  Animator* anim = SlotAnim.Get();
  if (anim == nullptr || !anim->HasState("end")) {
    SwitchOff();
    co_return;
  }
  PlayPose();
  anim->Play("end");
}

void IngameSkillInventory::SwitchOff() {
  if (!on_) return;
  on_ = false;
  if (Text* left = TxtTimeLeft.Get()) left->SetText("");
  if (::SkillInventoryPrefab* button = SkillInventoryPrefab.Get()) button->gameObject()->SetActive(false);
  // Has to be false before the last loop, which gives buy buttons back to slots without a held
  // skill, this one included.
  IsShow = false;
  PlayPose();

  // Another slot's skill still running keeps the hero's effect, its masks and no buy buttons.
  std::optional<ManaSkillType> stillOn;
  for (IngameSkillInventory* slot : Slots())
    if (slot != this && slot->on_) stillOn = slot->HeldType();
  // Passes the type of a skill still running, or an empty optional when this was the last. If two
  // others run, the later slot in display order is the one passed.
  if (PlayerController* hero = PlayerController::Existing()) hero->ManaSkillOff(stillOn);
  if (stillOn) {
    ShowBuy(false);
    return;
  }
  const bool buys = BuysLeft() > 0;
  for (IngameSkillInventory* slot : Slots()) {
    slot->ShowMask(false);
    if (!slot->IsShow) slot->ShowBuy(buys);
  }
}
