#pragma once
// The six ways into a chest opening and what each sets for the draw: the chest type, the
// piece roll and the rarity thresholds. The thresholds improve by 0.1 for each chest already
// opened in the visit (the open-count bonus), up to the entry's cap; computed in 32 bits.
#include "data/records/ChestPrice.h"

enum class ChestEntry {
  Silver,      // gems, type 1
  SilverFree,  // video, the first chest, the daily market
  Gold,        // gems, type 2
  GoldFree,    // video, the daily market
  GoldX5,      // gems, type 3
  GoldX5Free,  // the seven-day quest reward
};

struct ChestOdds {
  int type = 1;  // 1 silver, 2 golden, 3 five golden
  float chanceCommonSilver = 0;
  float chanceUncommonGold = 0;
  float chanceSpecialGold = 0;
  float chanceMaterial = 0;
  int materialEarn = 0;

  // `openCount`: chests opened in this visit before this one.
  static ChestOdds For(ChestEntry entry, int openCount);
  static int TypeOf(ChestEntry entry);
};

// The gem prices of the chest page: the plain price for a visit's first opening, the Again
// price for every further one (from the open-again button).
class ChestPrices {
 public:
  static int Plain(int type, const ChestPrice& prices);
  static int Again(int type, const ChestPrice& prices);
  static int Charge(int type, int openCount, const ChestPrice& prices) {
    return openCount > 0 ? Again(type, prices) : Plain(type, prices);
  }
};
