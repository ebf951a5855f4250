#pragma once
// The record side of one chest opening: the chest count, the piece roll, the rarity roll and
// its pool, the help of a player's first ten chests, the cards' items, the quests and the
// analytics events. The shop shows what it returns (the animation, the piece counter, the
// cards) and handles its buttons.
//
// Draws come from one random source in a fixed order (the piece roll, the piece kind when
// pieces are due, the rarity roll, the help's draws, then each card's rolls), so a seeded
// source repeats an opening exactly. The better-item search shuffles with Constants' own
// generator.
#include <optional>
#include <string>
#include <vector>

#include "data/records/DataItemInventory.h"
#include "equipment/ItemInventory.h"
#include "store/ChestOdds.h"

class DataManager;
class DrawRandom;

struct ChestOpening {
  int type = 1;
  int chestNumber = 0;  // the player's chests opened, this one included
  bool piecesDue = false;
  int pieceKind = -1;  // a Category when pieces are due
  int pieceQty = 0;
  std::vector<int> items;  // the new items' IIDs, card 0 first
  std::string animation;   // "open", "open_no", "openx5" or "openx5_no"
};

class ChestDraw {
 public:
  using Pool = std::vector<const ItemInventoryBase*>;

  // The help steers the first ten chests of a player's life.
  static constexpr int kHelpedChests = 10;
  // The first silver chest after the first-chest offer came up.
  static constexpr const char* kFirstChestItem = "eq23";

  ChestDraw(DataManager& store, const DataItemInventory& catalogue, DrawRandom& random);

  ChestOpening Open(const ChestOdds& odds);

  static std::string AnimationName(int type, bool piecesDue);

  // A stronger item of the category of one of `worn` (shuffled in place; the first after
  // the shuffle is the one compared): the weakest catalogue item that beats it (weapons by
  // damage, the others by defence, against its values at its level), else the weakest item
  // of the next rarity of its category. Every catalogue entry with the found identifier;
  // nothing when none beats it and the next rarity has no item (or `worn` is empty).
  static std::optional<Pool> GetBetterItem(std::vector<ItemInventory>& worn, const DataItemInventory& catalogue);

 private:
  Pool RarityPool(int type, float r2, const ChestOdds& odds) const;
  Pool HelpPool(int type, const Pool& rarityPool);
  Pool CardPool(int card, const ChestOdds& odds);
  Pool OfRarity(Rarity rarity) const;
  Pool OfCategoryAndRarity(Category category, Rarity rarity) const;
  Pool WithId(const std::string& id) const;
  // An empty pool (a catalogue without the item or rarity asked for) falls back to
  // `fallback`, then to the whole catalogue.
  Pool NotEmpty(Pool pool, const Pool& fallback, const char* what) const;
  void TakeCard(const Pool& pool, ChestOpening& opening);

  DataManager& store_;
  const DataItemInventory& catalogue_;
  DrawRandom& random_;
};
