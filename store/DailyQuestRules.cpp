/*
 * Works out what a daily quest pays, how the rows sort and how many quests are finished or
 * claimed. Price gives the amount, and ClaimGrant puts an amount into the bundle field of its
 * reward kind. ClaimGrant does not scale again, so it needs the finished amount.
 */
#include "store/DailyQuestRules.h"

#include <algorithm>
#include <numeric>

#include "platform/sys/SaturatingMath.h"

namespace DailyQuestRules {

int Price(const DailyQuest& quest, int checkpoint, int chapter) {
  switch (quest.PT) {
    case DailyQuestPriceType::Gem:
    case DailyQuestPriceType::Material: return quest.P;
    // Each kind not listed above, Material_Condition included, grows with progress: P 100 at
    // checkpoint 3 with chapter 1 gives 100 x 3 x 2 = 600.
    default: return SaturatingMath::Mul(quest.P, SaturatingMath::Mul(checkpoint, SaturatingMath::Add(chapter, 1)));
  }
}

// Sorting indices leaves the quests where they are, so a row still leads back to its list entry.
// The order rests on the numeric values of the State enum; renumbering them reorders the rows.
std::vector<int> RowOrder(const std::vector<DailyQuestPlayerData>& quests) {
  std::vector<int> order(quests.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return static_cast<int>(quests[static_cast<size_t>(a)].State) < static_cast<int>(quests[static_cast<size_t>(b)].State);
  });
  return order;
}

// Claimed counts as well, so claiming a finished quest does not lower the number.
int FinishedCount(const std::vector<DailyQuestPlayerData>& quests) {
  return static_cast<int>(std::count_if(quests.begin(), quests.end(), [](const DailyQuestPlayerData& q) {
    return q.State == DailyQuestState::Done || q.State == DailyQuestState::Claimed;
  }));
}

int ClaimedCount(const std::vector<DailyQuestPlayerData>& quests) {
  return static_cast<int>(std::count_if(quests.begin(), quests.end(),
                                        [](const DailyQuestPlayerData& q) { return q.State == DailyQuestState::Claimed; }));
}

RewardBundle ClaimGrant(DailyQuestPriceType type, int price, int randomKind) {
  RewardBundle grant;
  const auto piece = [&](Category kind) { grant.Pieces(kind) = price; };
  switch (type) {
    case DailyQuestPriceType::Gold: grant.gold = price; break;
    case DailyQuestPriceType::Gem: grant.gem = price; break;
    case DailyQuestPriceType::Material_Shield: piece(Category::Shield); break;
    case DailyQuestPriceType::Material_Helmet: piece(Category::Helmet); break;
    case DailyQuestPriceType::Material_Armor: piece(Category::Armor); break;
    case DailyQuestPriceType::Material_Weapon: piece(Category::Weapon); break;
    case DailyQuestPriceType::Material:
    // The clamp holds the cast inside the categories: a randomKind of 7 becomes 3.
    case DailyQuestPriceType::Material_Condition: piece(static_cast<Category>(std::clamp(randomKind, 0, kCategoryCount - 1))); break;
  }
  return grant;
}

}  // namespace DailyQuestRules
