/*
 * Builds lists of pointers to the items the equipment screen shows, without copying or moving the
 * items themselves. Both card lists start from the same slot filter, which gets its kind from
 * CategoryOf, and then apply their own rule for which items drop out and how the rest are ordered.
 */
#include "equipment/ItemList.h"

#include <algorithm>

namespace {
std::vector<ItemInventory*> OfFilter(std::vector<ItemInventory>& inventory, ItemCategoryType filter) {
  const std::optional<Category> only = ItemList::CategoryOf(filter);
  std::vector<ItemInventory*> items;
  items.reserve(inventory.size());
  for (ItemInventory& item : inventory) {
    // An empty `only` lets each item through, so All needs no branch of its own.
    if (!only || item.Category == *only) items.push_back(&item);
  }
  return items;
}
}  // namespace

std::optional<Category> ItemList::CategoryOf(ItemCategoryType filter) {
  switch (filter) {
    case ItemCategoryType::All: return std::nullopt;
    case ItemCategoryType::Weapon: return Category::Weapon;
    case ItemCategoryType::Helmet: return Category::Helmet;
    case ItemCategoryType::Armor: return Category::Armor;
    case ItemCategoryType::Shield: return Category::Shield;
  }
  // Reached only by a value outside the enum, which then behaves like All.
  return std::nullopt;
}

std::string_view ItemList::SortName(SortType sort) { return sort == SortType::Level ? "Level" : "Rarity"; }

std::vector<ItemInventory*> ItemList::Cards(std::vector<ItemInventory>& inventory, ItemCategoryType filter,
                                            SortType sort) {
  std::vector<ItemInventory*> items = OfFilter(inventory, filter);
  std::stable_sort(items.begin(), items.end(), [sort](const ItemInventory* a, const ItemInventory* b) {
    if (sort == SortType::Level) {
      // By level, a level 5 Common comes before a level 3 Rare; items equal in both keep inventory
      // order.
      if (a->Level != b->Level) return a->Level > b->Level;
      return a->Rarity > b->Rarity;
    }
    if (a->Rarity != b->Rarity) return a->Rarity > b->Rarity;
    return a->Level > b->Level;
  });
  std::erase_if(items, [](const ItemInventory* item) { return item->Equipped || item->Removed; });
  return items;
}

std::vector<ItemInventory*> ItemList::EvolveCards(std::vector<ItemInventory>& inventory, ItemCategoryType filter) {
  std::vector<ItemInventory*> items = OfFilter(inventory, filter);
  std::erase_if(items, [](const ItemInventory* item) { return item->Removed; });
  std::stable_sort(items.begin(), items.end(), [](const ItemInventory* a, const ItemInventory* b) {
    // Comparing the ID first puts copies of the same item side by side.
    if (a->ID != b->ID) return a->ID < b->ID;
    if (a->Rarity != b->Rarity) return a->Rarity > b->Rarity;
    return a->Level > b->Level;
  });
  return items;
}
