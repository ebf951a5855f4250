/*
 * Computes upgrade costs, mana skill prices and dismantle results without keeping state. Integer
 * products are formed in 64 bits and then clamped to the int range, so a large dataset value does
 * not wrap to a negative price.
 */
#include "data/EconomyFormulas.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "data/Constants.h"

namespace {
int Saturate(int64_t value) {
  return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int EconomyFormulas::UpgradeCost(const ItemInventoryBase& definition, int level) {
  const int product = Saturate(static_cast<int64_t>(level) * definition.PriceLevelUp);
  const float cost = definition.PriceLevelUpMultiplier * static_cast<float>(product);
  return Constants::ToInt(cost);
}

// With pbase 100, step 20 and pmax 150, checkpoint 6 costs 100, checkpoint 8 costs 140, and
// checkpoint 9 would cost 160 but is held at 150.
int EconomyFormulas::ManaSkillRealPrice(const ManaSkillPriceItem& rule, int checkpoint) {
  const int64_t price =
      checkpoint < 6 ? rule.pbase : static_cast<int64_t>(rule.pbase) + static_cast<int64_t>(checkpoint - 6) * rule.step;
  return Saturate(std::min<int64_t>(price, rule.pmax));
}

// Rarity 1 at level 10 gives 7 x 7 x 10 = 490 over 10, so 49 pieces; rarity 0 at level 1 gives 25
// / 5.5, cut to 4.
int EconomyFormulas::DismantlePieces(int rarity, int level) {
  const int64_t side = 2 * static_cast<int64_t>(rarity) + 5;
  const float numerator = static_cast<float>(Saturate(side * side * level));
  const float denominator = static_cast<float>(level) * 0.5f + 5.0f;
  return Constants::ToInt(numerator / denominator);
}

int EconomyFormulas::DismantleFee(int pieces) { return Saturate(static_cast<int64_t>(pieces) * 50); }
