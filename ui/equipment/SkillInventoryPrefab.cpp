/*
 * Shows one mana skill as a button and moves skills between the player's stock and the equipped
 * queue. Attach binds the widgets and loads the icons; Start runs SetupData after a delay, and
 * SetupData gives the button the look and tap of its mode. Equipping and unequipping change
 * DataManager's Skills and UsedSkill together, then call OnQueueChanged and refresh the count.
 */
#include "ui/equipment/SkillInventoryPrefab.h"

#include <cctype>
#include <string>

#include "battle/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sys/SaturatingMath.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "state/ManaSkillQueue.h"
#include "ui/UIButton.h"
#include "ui/battle/IngameSkillInventory.h"

namespace {
constexpr Color kNoStock{1.f, 0.25f, 0.25f, 1.f};

GameObject* Child(GameObject& root, const char* path) {
  Transform* t = root.transform()->Find(path);
  return t != nullptr ? t->gameObject() : nullptr;
}
}  // namespace

// Calling this again on the same root reuses the component and looks the widgets up afresh; a
// child that isn't found leaves its Ref as it was.
SkillInventoryPrefab* SkillInventoryPrefab::Attach(GameObject& root) {
  auto* button = root.GetComponent<SkillInventoryPrefab>();
  if (button == nullptr) button = root.AddComponent<SkillInventoryPrefab>();
  if (GameObject* use = Child(root, "BtnUse")) button->BtnUse = UIButton::On(*use);
  if (GameObject* icon = Child(root, "BtnUse/Icon")) button->ImgIcon = icon->GetComponent<Image>();
  if (GameObject* qty = Child(root, "TxtQty")) button->TxtQty = qty->GetComponent<Text>();
  button->SprIcons = LoadIcons();
  return button;
}

// Icons are pushed in enum order, so a kind's value is its index; SetupData relies on this.
std::vector<std::shared_ptr<Sprite>> SkillInventoryPrefab::LoadIcons() {
  std::vector<std::shared_ptr<Sprite>> icons;
  for (int i = 0; i < kManaSkillTypeCount; ++i) {
    std::string name(ManaSkillTypeName(static_cast<::ManaSkillType>(i)));
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    icons.push_back(Sprite::LoadAsset("sprites/icons/skill_" + name + ".svg"));
  }
  return icons;
}

void SkillInventoryPrefab::Start() { StartRoutine(ISetupLater()); }

// The mode and kind are read after the wait, so a host can still set both fields right after
// Attach. Changing them later needs another SetupData call.
Routine SkillInventoryPrefab::ISetupLater() {
  co_await NextFrame();
  co_await NextFrame();
  SetupData();
}

int SkillInventoryPrefab::Owned() const {
  const DataManager* store = DataManager::Existing();
  const auto index = static_cast<size_t>(ManaSkillType);
  return store != nullptr && index < store->Skills.size() ? store->Skills[index] : 0;
}

void SkillInventoryPrefab::SetupData() {
  const auto index = static_cast<size_t>(ManaSkillType);
  if (Image* icon = ImgIcon.Get(); icon != nullptr && index < SprIcons.size()) icon->SetSprite(SprIcons[index]);
  // The count starts hidden and the modes that show one turn it back on, so a change of mode
  // leaves no old count on view.
  if (Text* qty = TxtQty.Get()) qty->gameObject()->SetActive(false);
  UIButton* use = BtnUse.Get();
  switch (SkillButtonType) {
    case SkillButtonType::Inventory:
      if (Text* qty = TxtQty.Get()) qty->gameObject()->SetActive(true);
      UpdateQty();
      if (use != nullptr) use->SetUpEvent([this] { EquipSkill(); });
      break;
    case SkillButtonType::Equipped:
      if (use != nullptr) use->SetUpEvent([this] { UnequipSkill(); });
      break;
    case SkillButtonType::InGame:
      IngameSkillInventory = GetComponentInParent<::IngameSkillInventory>(true);
      if (use != nullptr) {
        use->SetUpEvent([this] { UseInGame(); });
        use->SuspendClick(false);
      }
      break;
    case SkillButtonType::Reward:
      if (Text* qty = TxtQty.Get()) qty->gameObject()->SetActive(true);
      if (use != nullptr) use->SuspendClick(true);
      break;
  }
}

void SkillInventoryPrefab::SetQty(int qty) {
  if (Text* text = TxtQty.Get()) {
    std::string line = "x";  // appended, not "x" + ...: g++ 12 misreads that as an overlap
    line += std::to_string(qty);
    text->SetText(line);
  }
}

void SkillInventoryPrefab::UpdateQty() {
  const int owned = Owned();
  SetQty(owned);
  if (Text* text = TxtQty.Get()) text->color = owned <= 0 ? kNoStock : Color::White();
}

void SkillInventoryPrefab::UseInGame() {
  // Clicks are suspended before the skill starts, so a second tap can't fire it again; SetupData
  // in InGame mode lets clicks through once more.
  if (UIButton* use = BtnUse.Get()) use->SuspendClick(true);
  if (::IngameSkillInventory* slot = IngameSkillInventory.Get()) slot->StartUsing();
  if (PlayerController* hero = PlayerController::Existing())
    if (GameObject* effect = hero->ManaSkillEffect.Get()) effect->SetActive(true);
}

// Moves one skill from stock to queue. The stock goes down after Append has succeeded, so a
// refusal costs nothing: from 3 in stock, success leaves 2 and refusal leaves 3.
void SkillInventoryPrefab::EquipSkill() {
  DataManager* store = DataManager::Instance();
  const auto index = static_cast<size_t>(ManaSkillType);
  if (index >= store->Skills.size() || store->Skills[index] <= 0) return;
  if (!ManaSkillQueue::Append(store->UsedSkill, ManaSkillType)) return;
  store->Skills[index] -= 1;
  if (OnQueueChanged) OnQueueChanged();
  UpdateQty();
}

void SkillInventoryPrefab::UnequipSkill() {
  DataManager* store = DataManager::Instance();
  // The stock grows just when an entry was really removed, so a tap for a skill no longer in the
  // queue adds nothing.
  if (!ManaSkillQueue::RemoveFirst(store->UsedSkill, ManaSkillType)) return;
  const auto index = static_cast<size_t>(ManaSkillType);
  if (index < store->Skills.size()) store->Skills[index] = SaturatingMath::Add(store->Skills[index], 1);
  if (OnQueueChanged) OnQueueChanged();
  UpdateQty();
}
