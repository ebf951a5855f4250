#pragma once
// The orders in which the equipment screen lists owned items. Both lists keep pointers into
// the inventory, valid until it grows.
#include <optional>
#include <string_view>
#include <vector>

#include "equipment/ItemInventory.h"

// The list's filter tabs; each but All selects one slot kind.
enum class ItemCategoryType : int { All = 0, Weapon = 1, Helmet = 2, Armor = 3, Shield = 4 };
enum class SortType : int { Rarity = 0, Level = 1 };

class ItemList {
 public:
  // The slot kind a filter selects; none for All.
  static std::optional<Category> CategoryOf(ItemCategoryType filter);
  static std::string_view SortName(SortType sort);

  // The cards of the Equipped and Craft parts: the filter's items in inventory order, sorted
  // stably (Rarity: rarity then level, both descending; Level: level then rarity), with the
  // worn and the consumed items left out.
  static std::vector<ItemInventory*> Cards(std::vector<ItemInventory>& inventory, ItemCategoryType filter, SortType sort);

  // The cards of the Evolve part: the filter's unconsumed items (worn ones stay), by
  // identifier as text ("eq1", "eq10", ..., "eq2"), then rarity and level descending.
  static std::vector<ItemInventory*> EvolveCards(std::vector<ItemInventory>& inventory, ItemCategoryType filter);
};
