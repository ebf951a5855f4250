// Daily quests: the day's draw, progress reports from every subsystem, the draw
// conditions and the toasts of finished quests.
#include <algorithm>
#include <cstdint>
#include <limits>

#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "platform/sys/SaturatingMath.h"
#include "services/GamePlayResource.h"
#include "services/Language.h"
#include "state/DataManager.h"
#include "tools/QBMaths.h"

namespace {

// Upper limit of the Random draw; a smaller eligible pool gives fewer quests.
constexpr int kRandomQuests = 5;
constexpr int kReportsFrom = 3;  // reports count from this checkpoint on

}  // namespace

// Linear search over the day's few quests. The pointer aims into the DailyQuests vector, so it
// must not be kept across GenerateListQuests, which clears and refills that vector.
DailyQuestPlayerData* DataManager::GetDailyQuest(std::string_view id) {
  for (auto& quest : DailyQuests) {
    if (quest.ID == id) return &quest;
  }
  return nullptr;
}

// Callers may report any id at any time: a quest not in today's list, or a checkpoint below
// kReportsFrom, drops the report, and it is not made up later. The sum saturates, so a huge
// quantity cannot wrap the progress to a negative number.
void DataManager::CheckQuestAndIncrease(std::string_view id, int quantity) {
  DailyQuestPlayerData* quest = GetDailyQuest(id);
  if (quest == nullptr || CheckPoint < kReportsFrom) return;
  quest->Qty(SaturatingMath::Add(quest->Qty(), quantity));
}

// Replaces the progress instead of adding to it, for callers that report a total; the same two
// conditions drop the report.
void DataManager::CheckQuestAndSet(std::string_view id, int quantity) {
  DailyQuestPlayerData* quest = GetDailyQuest(id);
  if (quest == nullptr || CheckPoint < kReportsFrom) return;
  quest->Qty(quantity);
}

void DataManager::OnDailyQuestDone(const DailyQuestPlayerData& quest) {
  // The text is queued first and then delivered, so with no toast queue present it stays in
  // pendingToasts_ until the timer's next UpdateTimer step tries again.
  pendingToasts_.push_back("Quest \"" + Language::GetKey(quest.ID) + "\" is fnished");
  DeliverQuestToasts();
  CheckQuestAndIncrease("FINISH_ALL", 1);
  if (MenuStateView* view = menu.Get()) view->CheckNotiDailyQuest();
}

void DataManager::DeliverQuestToasts() {
  if (pendingToasts_.empty()) return;
  QuestToastQueue* queue = toasts.Get();
  if (queue == nullptr) return;
  std::vector<std::string> due;
  // Swapping empties the pending list before the first notice is shown, so a text added while the
  // loop runs cannot disturb the iteration and waits for the next delivery.
  due.swap(pendingToasts_);
  for (const auto& text : due) queue->ShowNotice(text);
}

bool DataManager::CheckQuestCondition(const DailyQuest& quest) {
  // An empty slot fails the condition, whatever rarity is asked for.
  auto equippedOfRarity = [&](Category category) {
    const ItemInventory* item = GetEquippedItem(static_cast<int>(category));
    return item != nullptr && static_cast<int>(item->Rarity) == quest.CN;
  };
  switch (quest.C) {
    case DailyQuestCondition::None:
    case DailyQuestCondition::Always: return true;
    case DailyQuestCondition::Shield: return equippedOfRarity(Category::Shield);
    case DailyQuestCondition::Weapon: return equippedOfRarity(Category::Weapon);
    case DailyQuestCondition::Helmet: return equippedOfRarity(Category::Helmet);
    case DailyQuestCondition::Armor: return equippedOfRarity(Category::Armor);
    case DailyQuestCondition::Checkpoint: return CheckPoint == quest.CN;
    case DailyQuestCondition::BoughtSpecial: return !BuySpecialPackage;
    case DailyQuestCondition::CheckpointGreater: return CheckPoint >= quest.CN;
  }
  return false;
}

// The order matters: Always quests first, then one Permanent, then the Random and Process draws,
// each skipping ids chosen before it.
void DataManager::GenerateListQuests() {
  DailyQuests.clear();
  const DataDailyQuest& catalogue = GamePlayResource::Instance()->DataDailyQuest;
  auto chosen = [&](const std::string& id) {
    return std::any_of(DailyQuests.begin(), DailyQuests.end(), [&](const auto& q) { return q.ID == id; });
  };

  for (const DailyQuest& def : catalogue.DailyQuestBase) {
    if (def.C == DailyQuestCondition::Always && !chosen(def.I)) DailyQuests.emplace_back(def.I);
  }

  std::vector<DailyQuest> permanent = catalogue.GetDailyQuestsByType(DailyQuestType::Permanent);
  // Always quests are already in the list, so they leave the pool; otherwise the single Permanent
  // pick could be spent on a duplicate.
  std::erase_if(permanent, [&](const DailyQuest& q) { return q.C == DailyQuestCondition::Always || chosen(q.I); });
  for (const DailyQuest& def : QBMaths::GetRandomNoDuplicate(permanent, 1)) DailyQuests.emplace_back(def.I);

  // The Random and Process draws pick among the definitions that may be drawn now and are
  // not chosen yet, so they always end; a day with too few of them simply has fewer quests.
  auto drawEligible = [&](DailyQuestType type, int count) {
    const std::vector<DailyQuest> pool = catalogue.GetDailyQuestsByType(type);
    int drawn = 0;
    for (; drawn < count; ++drawn) {
      // Rebuilt for each draw because the previous pick is now chosen. The pointers stay valid
      // since pool is const and outlives the loop. With 3 eligible definitions and a count of 5,
      // the fourth round finds none and drawn stays 3.
      std::vector<const DailyQuest*> candidates;
      for (const DailyQuest& def : pool) {
        if (!chosen(def.I) && CheckQuestCondition(def)) candidates.push_back(&def);
      }
      if (candidates.empty()) break;
      DailyQuests.emplace_back(candidates[static_cast<size_t>(Random::Range(0, static_cast<int>(candidates.size())))]->I);
    }
    if (drawn < count) {
      Log::Warning(Log::Line("Daily quests: only ", drawn, " of ", count, " quests of pool ", static_cast<int>(type),
                             " can be drawn today"));
    }
  };
  drawEligible(DailyQuestType::Random, kRandomQuests);
  drawEligible(DailyQuestType::Process, 1);
}
