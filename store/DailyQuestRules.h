#pragma once
// The daily quests' own arithmetic: the reward a quest's row shows and grants, the order of
// the rows, and what a claim hands out.
#include <vector>

#include "data/records/DailyQuest.h"
#include "state/DailyQuestPlayerData.h"
#include "store/RewardBundle.h"

namespace DailyQuestRules {
// Gems put aside for the piggy bank by every claim.
inline constexpr int kPiggyGemsPerClaim = 40;
// Claims in one day that earn one mark of the seven-day reward.
inline constexpr int kClaimsForMark = 7;

// The reward amount: coins and single-kind pieces grow with the player's progress
// (checkpoint x (chapter + 1)); gems and random pieces do not.
int Price(const DailyQuest& quest, int checkpoint, int chapter);

// Indices into `quests` ordered by state (Done, Doing, Claimed), equal states keeping their
// list order.
std::vector<int> RowOrder(const std::vector<DailyQuestPlayerData>& quests);

// Today's quests in Done or Claimed.
int FinishedCount(const std::vector<DailyQuestPlayerData>& quests);
int ClaimedCount(const std::vector<DailyQuestPlayerData>& quests);

// What claiming a quest of reward kind `type` and amount `price` hands out; `randomKind`
// (0 to 3) is the kind of the random pieces.
RewardBundle ClaimGrant(DailyQuestPriceType type, int price, int randomKind);
}  // namespace DailyQuestRules
