#include "data/LuckySpinPrizeTable.h"

const std::vector<LuckySpinItem>& LuckySpinPrizeTable::BuiltIn() {
  // Common small prizes weigh most; the big coin bag and the piggy gems are rare.
  static const std::vector<LuckySpinItem> table{
      {"Coins", LuckySpinPrizeType::Coin, 500, 25.f},
      {"Gems", LuckySpinPrizeType::Gem, 5, 12.f},
      {"Pieces", LuckySpinPrizeType::Piece, 5, 18.f},
      {"Free Spin", LuckySpinPrizeType::Spin, 1, 10.f},
      {"Try Again", LuckySpinPrizeType::NoReward, 0, 10.f},
      {"Piggy Gems", LuckySpinPrizeType::GemPiggy, 20, 8.f},
      {"Mana Skill", LuckySpinPrizeType::ManaSkill, 1, 12.f},
      {"Coin Bag", LuckySpinPrizeType::Coin, 2000, 5.f},
  };
  return table;
}
