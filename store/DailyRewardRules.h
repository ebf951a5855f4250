#pragma once
// The thirty-day daily reward's rules: what a day's claim prepares (coins, gems, pieces by
// kind, equipment identifiers, and how many golden chests open), the chests' own draw, and
// the day count that follows a claim.
#include <string>

#include "data/enums/Rarity.h"
#include "data/records/DailyRewardItem.h"
#include "data/records/DataItemInventory.h"
#include "store/DrawRandom.h"
#include "store/RewardBundle.h"

namespace DailyRewardRules {
inline constexpr int kDays = 30;
// Pieces in every golden chest of the daily reward.
inline constexpr int kChestPieces = 25;

struct Claim {
  RewardBundle reward;
  int chests = 0;  // golden chests opened (their pieces and items are in the reward)
};

// The claim of `day`, doubled by a video or not. Draws come from `random`.
Claim Prepare(const DailyRewardItem& day, bool doubled, const DataItemInventory& catalogue, DrawRandom& random);
// One golden chest: 25 pieces of a random kind, and one item whose rarity is Uncommon below
// 0.5, Special below 0.8, else Rare.
void OpenChest(Claim& claim, const DataItemInventory& catalogue, DrawRandom& random);
// One definition of that rarity, drawn uniformly; empty when the catalogue has none.
std::string RandomItemOfRarity(Rarity rarity, const DataItemInventory& catalogue, DrawRandom& random);
// The day to claim next: after day 30 the cycle starts again at day 1.
int NextDay(int count);
// A stored count outside 0..29 reads as day 1.
int ValidDay(int count);
}  // namespace DailyRewardRules
