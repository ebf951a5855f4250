/*
 * Turns package ids into a hand-out and works out what rarity a random item may have. Contents
 * walks the ids in order and sorts each into gems, gold, pieces, a drawn item or the no-ads flag,
 * adding it all to one HandOut. For random items it asks OfferedRarity, which compares the
 * player's inventory with the catalogue, then draws among the matching entries. Player and
 * catalogue are only read, so the result has to be credited by the caller.
 */
#include "store/SpecialPackages.h"

#include <algorithm>

#include "platform/sys/Log.h"
#include "store/DrawRandom.h"
#include "platform/sys/SaturatingMath.h"
#include "state/PlayerData.h"

namespace {

const char* RarityCaptionName(Rarity rarity) {
  switch (rarity) {
    case Rarity::Common: return "Common";
    case Rarity::Uncommon: return "Uncommon";
    case Rarity::Special: return "Special";
    case Rarity::Rare: return "Rare";
    case Rarity::SuperRare: return "Super Rare";
  }
  // Reached only by a value outside the enumerators, for example one cast from a stray integer.
  return "Uncommon";
}

const char* CategoryCaptionName(Category category) {
  switch (category) {
    case Category::Helmet: return "Helmet";
    case Category::Shield: return "Shield";
    case Category::Armor: return "Armor";
    case Category::Weapon: return "Weapon";
  }
  return "";
}

}  // namespace

std::optional<Category> SpecialPackages::ItemCategory(int id) {
  switch (id) {
    case 6: return Category::Shield;
    case 7: return Category::Armor;
    case 8: return Category::Helmet;
    case 9: return Category::Weapon;
  }
  return std::nullopt;
}

// The order of kinds differs from ItemCategory's, so one id cannot be had from the other by adding
// an offset.
std::optional<Category> SpecialPackages::PieceCategory(int id) {
  switch (id) {
    case 2: return Category::Weapon;
    case 3: return Category::Shield;
    case 4: return Category::Armor;
    case 5: return Category::Helmet;
  }
  return std::nullopt;
}

std::optional<Rarity> SpecialPackages::OfferedRarity(const PlayerData& player, const DataItemInventory& catalogue,
                                                     Category category) {
  // Stays -1 when the player has no item of the category left, as removed items do not count.
  int best = -1;
  for (const ItemInventory& item : player.Inventory) {
    if (item.Category == category && !item.Removed) best = std::max(best, static_cast<int>(item.Rarity));
  }
  int offered = static_cast<int>(Rarity::Uncommon);
  // Stepping up by one relies on the enumerators being consecutive and rising to SuperRare. A best
  // of Special offers Rare, and SuperRare stays where it is.
  if (best >= 0) offered = best < static_cast<int>(Rarity::SuperRare) ? best + 1 : best;

  int catalogueBest = -1;
  if (catalogue.ItemInventories) {
    for (const ItemInventoryBase& def : *catalogue.ItemInventories) {
      if (def.Category == category) catalogueBest = std::max(catalogueBest, static_cast<int>(def.Rarity));
    }
  }
  if (catalogueBest < 0) return std::nullopt;
  // If the step up gave Super Rare but the catalogue stops at Special for this category, Special
  // is offered.
  return static_cast<Rarity>(std::min(offered, catalogueBest));
}

std::string SpecialPackages::RandomItemCaption(Rarity rarity, Category category) {
  return std::string("x1 Random ") + RarityCaptionName(rarity) + " " + CategoryCaptionName(category);
}

SpecialPackages::HandOut SpecialPackages::Contents(const std::vector<int>& ids, const std::vector<int>& qty,
                                                   const PlayerData& player, const DataItemInventory& catalogue,
                                                   DrawRandom& random) {
  HandOut out;
  // An id beyond the end of qty counts as 0, so a short list gives nothing for that package
  // instead of reading past the end.
  const auto amount = [&qty](int id) { return id >= 0 && id < static_cast<int>(qty.size()) ? qty[size_t(id)] : 0; };
  for (int id : ids) {
    if (id == 0) {
      // Amounts add up, so a repeated id counts again: ids 0 and 0 with qty[0] at 50 give 100
      // gems.
      out.reward.gem = SaturatingMath::Add(out.reward.gem, amount(id));
    } else if (id == 1) {
      out.reward.gold = SaturatingMath::Add(out.reward.gold, amount(id));
    } else if (const std::optional<Category> kind = PieceCategory(id)) {
      out.reward.Pieces(*kind) = SaturatingMath::Add(out.reward.Pieces(*kind), amount(id));
    } else if (const std::optional<Category> category = ItemCategory(id)) {
      const std::optional<Rarity> rarity = OfferedRarity(player, catalogue, *category);
      std::vector<const ItemInventoryBase*> matching;
      if (rarity && catalogue.ItemInventories) {
        for (const ItemInventoryBase& def : *catalogue.ItemInventories) {
          if (def.Category == *category && def.Rarity == *rarity) matching.push_back(&def);
        }
      }
      // Skipping here keeps the draw from indexing an empty list, and the remaining packages are
      // still handed out.
      if (matching.empty()) {
        Log::Warning(Log::Line("Special package ", id, ": the catalogue has no item of its category; none is given"));
        continue;
      }
      // The upper bound passed is the list's size, so this relies on Range leaving that bound out.
      // The list is rebuilt for each package, so a repeated id may draw the same item twice.
      out.reward.items.push_back(matching[static_cast<size_t>(random.Range(0, static_cast<int>(matching.size())))]->ID);
    } else if (id == kNoAds) {
      out.noAds = true;
    } else {
      Log::Warning(Log::Line("Special package ", id, " does not exist; it gives nothing"));
    }
  }
  return out;
}
