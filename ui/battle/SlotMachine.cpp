/*
 * Builds one reel, draws its winner and brings it to rest. InitItems clears the old cells, takes a
 * winning value from WinnableValues and copies the template cell once per value of the category;
 * the cells then move themselves. The winner calls StopAllItem when it reaches the centre, which
 * hides the others and opens the winner to a tap. The outcome is therefore fixed before the spin
 * begins, and the movement merely shows it.
 */
#include "ui/battle/SlotMachine.h"

#include <string>

#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/sys/Random.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/battle/SMButton.h"
#include "ui/battle/SlotMachineUIController.h"

namespace {
constexpr int kSkillFireFrom = 6;       // Fire and Double from this checkpoint
constexpr int kSkillLightningAbove = 10;  // Lightning and Multi above it
}  // namespace

std::vector<int> SlotMachine::WinnableValues(SMItemCategory category) {
  std::vector<int> values;
  const PlayerController* hero = PlayerController::Existing();
  switch (category) {
    case SMItemCategory::Skill: {
      values = {static_cast<int>(SMCategorySkill::Freeze), static_cast<int>(SMCategorySkill::Bounce)};
      const GameplayController* battle = GameplayController::Existing();
      // With no battle the checkpoint counts as 0, which leaves Freeze and Bounce. Checkpoints 6
      // to 10 give four values, 11 and above all six.
      const int checkpoint = battle != nullptr ? battle->currentCheckpoint : 0;
      if (checkpoint >= kSkillFireFrom) {
        values.push_back(static_cast<int>(SMCategorySkill::Fire));
        values.push_back(static_cast<int>(SMCategorySkill::Double));
      }
      if (checkpoint > kSkillLightningAbove) {
        values.push_back(static_cast<int>(SMCategorySkill::Lightning));
        values.push_back(static_cast<int>(SMCategorySkill::Multi));
      }
      break;
    }
    case SMItemCategory::Stamina:
      // The first two values need a hurt hero, or no hero to ask. DecreaseDmg is added regardless,
      // so a Stamina reel has at least one value to stop on.
      if (hero == nullptr || hero->hp < hero->maxhp) {
        values.push_back(static_cast<int>(SMCategoryStamina::RefillHP));
        values.push_back(static_cast<int>(SMCategoryStamina::RefillMaxHP));
      }
      values.push_back(static_cast<int>(SMCategoryStamina::DecreaseDmg));
      break;
    case SMItemCategory::Refill:
      for (int i = 0; i < SMCategoryValueCount(category); ++i) {
        // A full gauge cannot win, and with no hero none counts as full. When the three are full
        // the list comes back empty, which InitItems has to handle.
        bool full = false;
        if (hero != nullptr) {
          switch (static_cast<SMCategoryRefill>(i)) {
            case SMCategoryRefill::Helmet:
              full = SlotMachineUIController::GaugeFull(hero->helmetDef(), hero->maxhelmetDef);
              break;
            case SMCategoryRefill::Shield:
              full = SlotMachineUIController::GaugeFull(hero->shieldDef(), hero->maxshieldDef);
              break;
            case SMCategoryRefill::Armor:
              full = SlotMachineUIController::GaugeFull(hero->armorDef(), hero->maxarmorDef);
              break;
          }
        }
        if (!full) values.push_back(i);
      }
      break;
    case SMItemCategory::Power:
    case SMItemCategory::IncreaseReward:
    case SMItemCategory::Reward:
      for (int i = 0; i < SMCategoryValueCount(category); ++i) values.push_back(i);
      break;
  }
  return values;
}

void SlotMachine::ClearItems() {
  for (const Ref<SMButton>& item : Items)
    if (SMButton* cell = item.Get()) Object::Destroy(cell->gameObject());
  Items.clear();
}

void SlotMachine::InitItems(SMItemCategory category, float startSpeed) {
  ClearItems();
  Category = category;
  speed = startSpeed;
  std::vector<int> winnable = WinnableValues(category);
  // Every gauge full with a Refill reel cannot happen (the draw replaces it); should one
  // still come, any value may win.
  if (winnable.empty())
    for (int i = 0; i < SMCategoryValueCount(category); ++i) winnable.push_back(i);
  // The draw picks a position in the list and keeps the value found there: from the list {2},
  // position 0 gives choosenIndex 2, which is then compared with the cell's number. The upper
  // bound has to be exclusive, as size() is one past the last entry.
  choosenIndex = winnable[static_cast<size_t>(Random::Range(0, static_cast<int>(winnable.size())))];

  SMButton* original = SlotMachineItem.Get();
  RectTransform* holder = ItemHolder.Get();
  // Without a template or a holder the reel stays empty, and IsStopped stays false.
  if (original == nullptr || holder == nullptr) return;
  const int count = SMCategoryValueCount(category);
  const int pitch = height + spacing;
  for (int i = 0; i < count; ++i) {
    GameObject* go = GameObject::Instantiate(original->gameObject(), holder);
    go->name = std::to_string(i);
    // The screen's Bind leaves the template inactive, so a copy has to be switched on.
    go->SetActive(true);
    auto* cell = go->GetComponent<SMButton>();
    if (auto* rect = dynamic_cast<RectTransform*>(go->transform())) rect->SetAnchoredPosition({0.f, static_cast<float>(i * pitch)});
    cell->speed = startSpeed;
    // The cells loop over a stretch of count pitches: three cells at the default pitch of 220
    // start at 0, 220 and 440 and wrap at -220, which is 660 in all.
    cell->topPosY = (count - 1) * pitch;
    cell->minPosY = pitch;
    cell->slowdown = slowdown;
    cell->timestop = timestop;
    cell->isChoosenItem = i == choosenIndex;
    // No taps while the reel spins; StopAllItem lifts this for the winner.
    cell->SuspendClick(true);
    cell->SetupData(category, i);
    cell->Parent = this;
    Items.push_back(cell);
  }
}

void SlotMachine::StopAllItem() {
  for (const Ref<SMButton>& item : Items) {
    SMButton* cell = item.Get();
    if (cell == nullptr) continue;
    cell->speed = 0.f;
    if (!cell->isChoosenItem) {
      cell->gameObject()->SetActive(false);
      continue;
    }
    // The winner may stop up to kStopWindow off the centre, so it is snapped into place.
    if (auto* rect = dynamic_cast<RectTransform*>(cell->transform())) rect->SetAnchoredPosition({0.f, 0.f});
    if (Text* name = TxtName.Get()) name->SetText(cell->Name);
    cell->SuspendClick(false);
  }
}

bool SlotMachine::IsStopped() const {
  for (const Ref<SMButton>& item : Items)
    if (const SMButton* cell = item.Get(); cell != nullptr && cell->speed > 0.f) return false;
  // A reel without cells does not count as stopped.
  return !Items.empty();
}

SMButton* SlotMachine::Winner() const {
  for (const Ref<SMButton>& item : Items)
    if (SMButton* cell = item.Get(); cell != nullptr && cell->isChoosenItem) return cell;
  return nullptr;
}
