#pragma once
// The boost offer's three tiers (starter, then expert, then hero): which one is due, what it
// holds, the four items of one rarity shown with it, and the record side of its hand-out.
#include <string>
#include <vector>

#include "data/enums/Rarity.h"
#include "data/records/DataItemInventory.h"

class DrawRandom;
struct PlayerData;

enum class BoostTier : int { Starter = 0, Expert = 1, Hero = 2 };

struct BoostOffer {
  BoostTier tier = BoostTier::Starter;
  int gems = 0;
  int pieces = 0;
  std::string title;    // "STARTER BOOST!!"
  std::string skin;     // the window's background skin
  std::string product;  // what the purchase sheet sells
  // Index of the tier's backgrounds (0 starter, 1 expert, 2 hero).
  int Index() const { return static_cast<int>(tier); }
};

class BoostPacks {
 public:
  static constexpr int kItems = 4;

  // Starter until it is handed out; then hero once the expert tier is, else expert.
  static BoostTier TierDue(const PlayerData& player);
  // The due tier with its amounts (the starter's follow the checkpoint: below 10, below 16,
  // then the rest).
  static BoostOffer Offer(const PlayerData& player);
  // One above the best rarity among the player's items still kept (Common without any), at
  // most Rare.
  static Rarity TargetRarity(const PlayerData& player);
  // The four items in the order weapon, shield, helmet, armour. The stored set stays while
  // every identifier is known and its first is not below the target; otherwise a new set is
  // drawn and stored. A category the catalogue holds no item of at that rarity is left out
  // (logged).
  static std::vector<const ItemInventoryBase*> ItemSet(PlayerData& player, const DataItemInventory& catalogue,
                                                       DrawRandom& random);
  // The record side of a hand-out: the offer is no longer due, the set is forgotten and the
  // first tier not yet handed out is marked (the starter's also ends its sale).
  static void MarkGranted(PlayerData& player);
};
