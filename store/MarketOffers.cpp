/*
 * Chooses the daily market's equipment offers, prices them and swaps the equipment section for
 * another. Offered is the shared gate: Offer returns only rarities it accepts, so EquipPrice has a
 * price for each offer. Offer returns a pointer into the catalogue, which has to outlive its use.
 */
#include "store/MarketOffers.h"

#include <algorithm>

#include "equipment/ItemInventory.h"
#include "store/DrawRandom.h"

namespace MarketOffers {
namespace {
bool Offered(Rarity rarity) { return rarity == Rarity::Uncommon || rarity == Rarity::Special || rarity == Rarity::Rare; }

// Comparable only within one category, since weapons are measured by damage and the rest by
// defence; Offer filters by category first.
float Strength(const ItemInventoryBase& def) {
  return def.Category == Category::Weapon ? def.BaseDamage : static_cast<float>(def.BaseDefense);
}
}  // namespace

std::optional<int> EquipPrice(Rarity rarity, Category category) {
  static constexpr int kPrices[3][kCategoryCount] = {{50, 60, 60, 80}, {200, 250, 250, 300}, {500, 550, 550, 600}};
  if (!Offered(rarity)) return std::nullopt;
  // Rows start at Uncommon, so the three priced rarities must stay consecutive in the enum.
  // Special with category 3 reads row 1, column 3: 300 gems. The check above has to come first, or
  // the row could leave the table.
  const int row = static_cast<int>(rarity) - static_cast<int>(Rarity::Uncommon);
  const int column = std::clamp(static_cast<int>(category), 0, kCategoryCount - 1);
  return kPrices[row][column];
}

const char* RarityColour(Rarity rarity) {
  switch (rarity) {
    case Rarity::Uncommon: return "41ff00";
    case Rarity::Special: return "00a2ff";
    case Rarity::Rare: return "cf3cff";
    case Rarity::SuperRare: return "ff952d";
    default: return "ffffff";
  }
}

const ItemInventoryBase* Offer(Category category, const ItemInventory* equipped, int copiesOwned,
                               const DataItemInventory& catalogue) {
  // Exactly two copies: with one, or with three or more, the search for a stronger item runs
  // instead. It also runs when the worn item is not in the catalogue or has an unpriced rarity.
  if (equipped != nullptr && copiesOwned == 2) {
    // A third copy to evolve with, but only of a rarity the price table covers.
    const ItemInventoryBase* own = catalogue.FindBase(equipped->ID);
    if (own != nullptr && Offered(own->Rarity)) return own;
  }
  std::vector<const ItemInventoryBase*> candidates;
  if (catalogue.ItemInventories)
    for (const ItemInventoryBase& def : *catalogue.ItemInventories) {
      if (def.Category != category || !Offered(def.Rarity)) continue;
      if (equipped != nullptr) {
        // Equal strength does not count as better, and the candidate's base value is set against
        // the worn item's own Attack or Defense.
        const bool beats = category == Category::Weapon ? def.BaseDamage > equipped->Attack()
                                                        : def.BaseDefense > equipped->Defense();
        if (!beats) continue;
      }
      candidates.push_back(&def);
    }
  if (candidates.empty()) return nullptr;
  // On a tie the earlier catalogue entry wins.
  return *std::min_element(candidates.begin(), candidates.end(),
                           [](const ItemInventoryBase* a, const ItemInventoryBase* b) { return Strength(*a) < Strength(*b); });
}

int ReplaceEquipmentSection(std::vector<int>& shown, DrawRandom& random) {
  shown.erase(std::remove(shown.begin(), shown.end(), kEquipmentSection), shown.end());
  std::vector<int> others;
  // Only the first remaining section is left out, so at least three candidates exist. With shown
  // at {1, 4}, 4 goes, the choice is 0, 2 or 3, and an index of 1 leaves {1, 2}.
  for (int s = 0; s < kEquipmentSection; ++s)
    if (shown.empty() || s != shown.front()) others.push_back(s);
  const int drawn = others[static_cast<size_t>(random.Range(0, static_cast<int>(others.size())))];
  shown.push_back(drawn);
  return drawn;
}
}  // namespace MarketOffers
