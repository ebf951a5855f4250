/*
 * Works out which boost tier a player is due, its texts and amounts, and the items shown with it,
 * all from the player's record. The grant flags drive the tier: MarkGranted sets the next one, and
 * TierDue and Offer read them afresh on the next call. ItemSet keeps its draw in the record as
 * catalogue identifiers, so the same items come back until the set no longer fits or MarkGranted
 * clears it.
 */
#include "store/BoostPacks.h"

#include <algorithm>
#include <array>

#include "data/enums/Category.h"
#include "platform/sys/Log.h"
#include "state/PlayerData.h"
#include "store/DrawRandom.h"

namespace {

constexpr std::array<Category, BoostPacks::kItems> kSetOrder{Category::Weapon, Category::Shield, Category::Helmet,
                                                             Category::Armor};

// Every stored identifier still names a catalogue item, and the set is not below the target.
bool StoredSetFits(const PlayerData& player, const DataItemInventory& catalogue, Rarity target) {
  const std::vector<std::string>& ids = player.StarterPackCurrentItems;
  if (ids.empty()) return false;
  for (const std::string& id : ids) {
    if (catalogue.FindBase(id) == nullptr) {
      Log::Warning("Boost offer: the kept item '" + id + "' is not in the catalogue; a new set is drawn");
      return false;
    }
  }
  // The first item speaks for the whole set, since a set is drawn at a single rarity. The lookup
  // cannot give null here: the loop has already found every identifier.
  return catalogue.FindBase(ids.front())->Rarity >= target;
}

}  // namespace

BoostTier BoostPacks::TierDue(const PlayerData& player) {
  if (!player.StarterPackGranted) return BoostTier::Starter;
  return player.ExpertPackGranted ? BoostTier::Hero : BoostTier::Expert;
}

BoostOffer BoostPacks::Offer(const PlayerData& player) {
  // Per tier: its window's title, the skin of its art and the product it is sold as.
  struct TierLook {
    const char* title;
    const char* skin;
    const char* product;
  };
  // The rows follow the numeric values of BoostTier, which index this table; a new tier needs its
  // row at the matching position.
  static constexpr std::array<TierLook, 3> kLooks{{{"STARTER BOOST!!", "starter_boost", "boost_starter"},
                                                   {"EXPERT BOOST!!", "expert_boost", "boost_expert"},
                                                   {"HERO BOOST!!", "hero_boost", "boost_hero"}}};
  BoostOffer offer;
  offer.tier = TierDue(player);
  const TierLook& look = kLooks[static_cast<size_t>(offer.tier)];
  offer.title = look.title;
  offer.skin = look.skin;
  offer.product = look.product;
  if (offer.tier == BoostTier::Starter) {
    // The starter's contents grow with the campaign.
    const size_t band = player.CheckPoint < 10 ? 0 : player.CheckPoint < 16 ? 1 : 2;
    // A checkpoint of 12 falls in band 1 and gives 200 gems and 50 pieces; 16 is already band 2,
    // with 300 and 100.
    offer.gems = std::array{100, 200, 300}[band];
    offer.pieces = std::array{20, 50, 100}[band];
  } else {
    offer.gems = offer.tier == BoostTier::Expert ? 400 : 500;
    offer.pieces = offer.tier == BoostTier::Expert ? 20 : 50;
  }
  return offer;
}

// Removed items do not count. The step up is done on the enumeration's numbers, so it relies on
// the rarities being numbered consecutively from worse to better.
Rarity BoostPacks::TargetRarity(const PlayerData& player) {
  int best = static_cast<int>(Rarity::Common);
  for (const ItemInventory& item : player.Inventory)
    if (!item.Removed) best = std::max(best, static_cast<int>(item.Rarity));
  return static_cast<Rarity>(std::min(best + 1, static_cast<int>(Rarity::Rare)));
}

// The returned pointers lead into the catalogue's own list and last only as long as that list is
// unchanged. A new draw also changes the player's record.
std::vector<const ItemInventoryBase*> BoostPacks::ItemSet(PlayerData& player, const DataItemInventory& catalogue,
                                                          DrawRandom& random) {
  const Rarity target = TargetRarity(player);
  std::vector<const ItemInventoryBase*> items;
  if (StoredSetFits(player, catalogue, target)) {
    for (const std::string& id : player.StarterPackCurrentItems) items.push_back(catalogue.FindBase(id));
    return items;
  }
  // The old identifiers have to go first because the loop appends: left in front, they would be
  // what the next check reads.
  player.StarterPackCurrentItems.clear();
  for (Category category : kSetOrder) {
    std::vector<const ItemInventoryBase*> pool;
    if (catalogue.ItemInventories)
      for (const ItemInventoryBase& def : *catalogue.ItemInventories)
        if (def.Category == category && def.Rarity == target) pool.push_back(&def);
    // Without this skip the draw would index an empty pool. The set can then hold fewer than
    // kItems entries, so callers have to go by its size.
    if (pool.empty()) {
      Log::Warning(Log::Line("Boost offer: the catalogue has no item of category ", static_cast<int>(category),
                             " and rarity ", static_cast<int>(target), "; the set goes without it"));
      continue;
    }
    const ItemInventoryBase* drawn = pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))];
    items.push_back(drawn);
    player.StarterPackCurrentItems.push_back(drawn->ID);
  }
  return items;
}

// Marks one tier per call, so it has to run once per hand-out; a second call would mark the
// following tier as well.
void BoostPacks::MarkGranted(PlayerData& player) {
  player.ShowStarterPack = false;
  player.StarterPackCurrentItems.clear();
  if (!player.StarterPackGranted) {
    player.StarterPackGranted = true;
    player.StarterPackSale = false;
  } else if (!player.ExpertPackGranted) {
    player.ExpertPackGranted = true;
  } else {
    player.HeroPackGranted = true;
  }
}
