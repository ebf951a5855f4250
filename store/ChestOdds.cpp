/*
 * Turns the way into a chest and the number already opened in the visit into the thresholds for
 * its draw, and picks gem prices by chest type. The golden thresholds are cumulative: Uncommon
 * lies below the first, Special between the two, Rare above the second. No state is kept here, so
 * the caller supplies the count each time.
 */
#include "store/ChestOdds.h"

#include <algorithm>

namespace {

// Three chests opened under a cap of 0.2 give min(0.3, 0.2) = 0.2, so the silver threshold falls
// from 0.7 to 0.5 and no further.
float OpenCountBonus(int openCount, float cap) { return std::min(0.1f * static_cast<float>(openCount), cap); }

}  // namespace

int ChestOdds::TypeOf(ChestEntry entry) {
  switch (entry) {
    case ChestEntry::Silver:
    case ChestEntry::SilverFree: return 1;
    case ChestEntry::Gold:
    case ChestEntry::GoldFree: return 2;
    case ChestEntry::GoldX5:
    case ChestEntry::GoldX5Free: return 3;
  }
  return 1;
}

ChestOdds ChestOdds::For(ChestEntry entry, int openCount) {
  ChestOdds odds;
  odds.type = TypeOf(entry);
  switch (entry) {
    case ChestEntry::Silver:
    case ChestEntry::SilverFree: {
      const float m = OpenCountBonus(openCount, 0.2f);
      odds.chanceCommonSilver = 0.7f - m;
      odds.chanceMaterial = 0.3f;
      odds.materialEarn = 5;
      break;
    }
    case ChestEntry::Gold: {
      const float m = OpenCountBonus(openCount, 0.2f);
      odds.chanceUncommonGold = 0.6f - m;
      // The bonus moves odds from Uncommon to Special; Rare keeps its tenth.
      odds.chanceSpecialGold = (0.6f - m) + 0.3f + m;
      odds.chanceMaterial = 0.5f;
      odds.materialEarn = 25;
      break;
    }
    case ChestEntry::GoldFree: {
      // The free golden chest's bonus moves odds from Uncommon to Rare.
      const float m = OpenCountBonus(openCount, 0.4f);
      odds.chanceUncommonGold = 0.6f - m;
      // Both thresholds drop by m, so Special stays 0.3 wide: after four chests they stand at 0.2
      // and 0.5, which leaves Rare half.
      odds.chanceSpecialGold = 0.9f - m;
      odds.chanceMaterial = 0.5f;
      odds.materialEarn = 25;
      break;
    }
    case ChestEntry::GoldX5:
    case ChestEntry::GoldX5Free:
      // The open count plays no part here: Uncommon 0.4, Special 0.4 and Rare 0.2, whatever was
      // opened before.
      odds.chanceUncommonGold = 0.4f;
      odds.chanceSpecialGold = 0.8f;
      odds.chanceMaterial = 1.0f;
      odds.materialEarn = 125;
      break;
  }
  return odds;
}

int ChestPrices::Plain(int type, const ChestPrice& prices) {
  switch (type) {
    case 1: return prices.Silver;
    case 2: return prices.Gold;
    case 3: return prices.GoldX5;
  }
  return 0;
}

int ChestPrices::Again(int type, const ChestPrice& prices) {
  switch (type) {
    case 1: return prices.SilverAgain;
    case 2: return prices.GoldAgain;
    case 3: return prices.GoldX5Again;
  }
  return 0;
}
