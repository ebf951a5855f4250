#pragma once
// What a choice of items breaks into: pieces of each slot kind and the coin fee.
#include <vector>

#include "equipment/ItemInventory.h"

struct DismantleYield {
  int mH = 0;  // helmet pieces
  int mS = 0;  // shield pieces
  int mA = 0;  // armour pieces
  int mW = 0;  // weapon pieces

  // Pieces summed per kind over the items, each by its rarity and level.
  static DismantleYield Of(const std::vector<const ItemInventory*>& items);
  static int PiecesOf(const ItemInventory& item);

  int total() const;
  int Fee() const;
  int Pieces(Category category) const;
};
