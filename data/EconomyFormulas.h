#pragma once
// Prices that come straight out of the datasets, computed in 32-bit floats where the game does:
// in double some truncated costs come out one lower (0.7 x 270 gives 188 instead of 189).
#include "data/records/ItemInventoryBase.h"
#include "data/records/ManaSkillPriceItem.h"

class EconomyFormulas {
 public:
  // Coins for the next upgrade of an item at `level`:
  // truncate(PriceLevelUpMultiplier x (level x PriceLevelUp)), the integer product as a float.
  static int UpgradeCost(const ItemInventoryBase& definition, int level);
  // A mana skill's coin price at a checkpoint: pbase below checkpoint 6, then
  // pbase + (checkpoint - 6) x step, never above pmax.
  static int ManaSkillRealPrice(const ManaSkillPriceItem& rule, int checkpoint);
  // Pieces one item of rarity r (0 to 4) at `level` breaks into:
  // truncate((2r + 5)^2 x level / (level x 0.5 + 5)), the integer numerator as a float.
  static int DismantlePieces(int rarity, int level);
  // Coins a dismantle costs: 50 for each piece it yields.
  static int DismantleFee(int pieces);
};
