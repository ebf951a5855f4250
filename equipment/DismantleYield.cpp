/*
 * Turns a selection of items into piece sums per slot kind and prices the break-up. The sums are
 * filled once, while the total and the fee are worked out from them on each call.
 */
#include "equipment/DismantleYield.h"

#include "data/EconomyFormulas.h"
#include "platform/sys/SaturatingMath.h"

int DismantleYield::PiecesOf(const ItemInventory& item) {
  return EconomyFormulas::DismantlePieces(static_cast<int>(item.Rarity), item.Level);
}

DismantleYield DismantleYield::Of(const std::vector<const ItemInventory*>& items) {
  DismantleYield yield;
  for (const ItemInventory* item : items) {
    if (item == nullptr) continue;
    const int pieces = PiecesOf(*item);
    // Stays null for a category outside the four cases, and the item then adds nothing.
    int* sum = nullptr;
    switch (item->Category) {
      case Category::Helmet: sum = &yield.mH; break;
      case Category::Shield: sum = &yield.mS; break;
      case Category::Armor: sum = &yield.mA; break;
      case Category::Weapon: sum = &yield.mW; break;
    }
    if (sum != nullptr) *sum = SaturatingMath::Add(*sum, pieces);
  }
  return yield;
}

int DismantleYield::total() const {
  return SaturatingMath::Add(SaturatingMath::Add(mH, mS), SaturatingMath::Add(mA, mW));
}

// The fee is taken on the combined total, not summed per kind.
int DismantleYield::Fee() const { return EconomyFormulas::DismantleFee(total()); }

int DismantleYield::Pieces(Category category) const {
  switch (category) {
    case Category::Helmet: return mH;
    case Category::Shield: return mS;
    case Category::Armor: return mA;
    case Category::Weapon: return mW;
  }
  return 0;
}
