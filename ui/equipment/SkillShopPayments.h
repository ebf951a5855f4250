#pragma once
// Where the skill offers send a player who is short, and how a buy in the shop is handed
// out: the gem packs window (BuyGemUIController::OnOpen with the gems wanted), the
// gem-for-coins dialog (UseGemUIController::SetupData with the coin price, "Buy" and the
// finish), the reward popup (RewardUIController::SetUpEventSkill with the six counts).
#include <array>
#include <functional>

#include "data/enums/ManaSkillType.h"

class SkillShopPayments {
 public:
  static void OpenGemPacks(int gemwant);
  static void OpenGemForCoins(int price, std::function<void()> done);
  // The skills bought, by ManaSkillType, added to the stock when the popup closes.
  static void HandOutSkills(const std::array<int, kManaSkillTypeCount>& counts);
};
