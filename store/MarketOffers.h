#pragma once
// The daily market's equipment offers: for each slot the item that beats what the player
// wears (or a third copy to evolve with), its price in gems and its name colour, and the
// section that replaces the equipment offers when some slot has nothing stronger left.
#include <optional>
#include <vector>

#include "data/enums/Category.h"
#include "data/enums/Rarity.h"
#include "data/records/DataItemInventory.h"

class DrawRandom;
struct ItemInventory;

namespace MarketOffers {
inline constexpr int kSections = 5;
inline constexpr int kEquipmentSection = 4;
inline constexpr int kSilverChestGems = 15;
inline constexpr int kGoldenChestGems = 90;

// Gems for an offer of that rarity and slot; none for Common and SuperRare.
std::optional<int> EquipPrice(Rarity rarity, Category category);
// The name's colour ("rrggbb").
const char* RarityColour(Rarity rarity);

// The offer for slot `category`: with `equipped` null, the weakest Uncommon-to-Rare item of
// the slot; with exactly two copies owned of a priced rarity, that item's own definition;
// otherwise the weakest Uncommon-to-Rare item that beats it (attack for weapons, defence
// for the rest). Null when there is none.
const ItemInventoryBase* Offer(Category category, const ItemInventory* equipped, int copiesOwned,
                               const DataItemInventory& catalogue);

// The equipment section gives way for the day: 4 leaves `shown`, and one of 0 to 3 other
// than the section still shown is drawn and appended. Returns the section drawn.
int ReplaceEquipmentSection(std::vector<int>& shown, DrawRandom& random);
}  // namespace MarketOffers
