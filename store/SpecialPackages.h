#pragma once
// The day's special packages: what each of the eleven identifiers holds, the rarity a
// random-item package offers, its caption and the hand-out of the day's four.
//
// A random-item package offers one rarity above the player's best item of its category
// (Uncommon without one), but never above the best rarity the catalogue has for that
// category, so the caption and the hand-out never promise an item that cannot be drawn.
#include <optional>
#include <string>
#include <vector>

#include "data/enums/Category.h"
#include "data/enums/Rarity.h"
#include "data/records/DataItemInventory.h"
#include "store/RewardBundle.h"

class DataManager;
class DrawRandom;
struct PlayerData;

class SpecialPackages {
 public:
  static constexpr int kPackages = 11;
  static constexpr int kPerDay = 4;
  static constexpr int kNoAds = 10;

  // The category of a random-item package (6 shield, 7 armour, 8 helmet, 9 weapon).
  static std::optional<Category> ItemCategory(int id);
  // The piece kind of a piece package (2 weapon, 3 shield, 4 armour, 5 helmet).
  static std::optional<Category> PieceCategory(int id);

  // R(c), clamped to the catalogue's best rarity of the category; nothing when the
  // catalogue has no item of the category at all.
  static std::optional<Rarity> OfferedRarity(const PlayerData& player, const DataItemInventory& catalogue,
                                             Category category);
  // "x1 Random Rare Shield", "x1 Random Super Rare Weapon", ...
  static std::string RandomItemCaption(Rarity rarity, Category category);

  struct HandOut {
    RewardBundle reward;  // coins, gems, pieces and items, for the reward popup to credit
    bool noAds = false;   // the no-ads package was among them
  };
  // The contents of the packages `ids`; `qty` holds each package's amount by identifier
  // (packages 0 to 5). The random items are drawn here; nothing is credited.
  static HandOut Contents(const std::vector<int>& ids, const std::vector<int>& qty, const PlayerData& player,
                          const DataItemInventory& catalogue, DrawRandom& random);
};
