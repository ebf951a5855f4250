/*
 * Opens one chest: it rolls for material pieces, builds the pool of catalogue items a card may
 * come from, and puts the drawn items into the player's inventory through the store. For a
 * single-card chest, RarityPool turns a roll into a pool, HelpPool may swap it for one that suits
 * the player's equipment, and NotEmpty guards the result. The five-card chest, type 3, skips that
 * help and builds a pool per card in CardPool. Both paths end in TakeCard. The steps share one
 * random source, so their order decides which roll each gets.
 */
#include "store/ChestDraw.h"

#include <algorithm>
#include <array>

#include "data/Constants.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Log.h"
#include "store/DrawRandom.h"
#include "platform/sys/SaturatingMath.h"
#include "state/DataManager.h"

namespace {

// The worn list is walked armour, helmet, shield, weapon.
constexpr std::array<Category, 4> kWornOrder{Category::Armor, Category::Helmet, Category::Shield, Category::Weapon};

// The pool points into the catalogue's list and copies nothing, so it must not outlive that list
// or a change to it. A catalogue without a list gives an empty pool.
template <class Test>
ChestDraw::Pool Select(const DataItemInventory& catalogue, Test test) {
  ChestDraw::Pool pool;
  if (!catalogue.ItemInventories) return pool;
  for (const ItemInventoryBase& def : *catalogue.ItemInventories) {
    if (test(def)) pool.push_back(&def);
  }
  return pool;
}

// What a worn item is compared by: damage for a weapon, defence for the rest.
float Strength(const ItemInventoryBase& def) {
  return def.Category == Category::Weapon ? def.BaseDamage : static_cast<float>(def.BaseDefense);
}

// Weakest first. The sort is stable, so items of equal strength stay in catalogue order and the
// front item is predictable.
void SortByStrength(ChestDraw::Pool& pool) {
  std::stable_sort(pool.begin(), pool.end(),
                   [](const ItemInventoryBase* a, const ItemInventoryBase* b) { return Strength(*a) < Strength(*b); });
}

}  // namespace

ChestDraw::ChestDraw(DataManager& store, const DataItemInventory& catalogue, DrawRandom& random)
    : store_(store), catalogue_(catalogue), random_(random) {}

// Type 3 without pieces gives "openx5_no"; type 1 with pieces gives plain "open".
std::string ChestDraw::AnimationName(int type, bool piecesDue) {
  std::string name = "open";
  if (type == 3) name += "x5";
  if (!piecesDue) name += "_no";
  return name;
}

ChestOpening ChestDraw::Open(const ChestOdds& odds) {
  ChestOpening opening;
  opening.type = odds.type;
  // Counted before the pools are built, because HelpPool compares this number and has to see the
  // current chest included. The saturating add keeps a huge count from overflowing.
  store_.OpenChestCount = SaturatingMath::Add(store_.OpenChestCount, 1);
  opening.chestNumber = store_.OpenChestCount;

  const float r1 = random_.Value();
  opening.piecesDue = r1 < odds.chanceMaterial;
  opening.animation = AnimationName(odds.type, opening.piecesDue);
  if (opening.piecesDue) {
    opening.pieceKind = random_.Range(0, kCategoryCount);
    opening.pieceQty = odds.materialEarn;
    store_.AddMaterialToInventory(opening.pieceKind, odds.materialEarn);
  }

  // Rolled for type 3 too, though only the other types use it; moving it into the branch would
  // shift the later rolls of a five-card chest.
  const float r2 = random_.Value();
  Pool pool;
  if (odds.type != 3) {
    const Pool rarityPool = RarityPool(odds.type, r2, odds);
    pool = HelpPool(odds.type, rarityPool);
    // The helped pool can be empty, for instance when the catalogue lacks the wanted item; the
    // rarity roll then stands.
    pool = NotEmpty(std::move(pool), rarityPool, "the chest's pool");
  }

  if (odds.type == 1) {
    store_.CheckQuestAndIncrease("OPEN_SILVER_CHEST", 1);
    Services::Get().Events().LogEvent("OpenSilverChest");
  } else if (odds.type == 2) {
    store_.CheckQuestAndIncrease("OPEN_GOLD_CHEST", 1);
    Services::Get().Events().LogEvent("OpenGoldChest");
  } else {
    Services::Get().Events().LogEvent("OpenMultiGoldChest");
  }

  const int cards = odds.type == 3 ? 5 : 1;
  // CardPool runs once per card, so the five cards do not share one rarity roll.
  for (int card = 0; card < cards; ++card) TakeCard(odds.type == 3 ? CardPool(card, odds) : pool, opening);
  return opening;
}

ChestDraw::Pool ChestDraw::RarityPool(int type, float r2, const ChestOdds& odds) const {
  if (type == 1) return OfRarity(r2 < odds.chanceCommonSilver ? Rarity::Common : Rarity::Uncommon);
  if (r2 < odds.chanceUncommonGold) return OfRarity(Rarity::Uncommon);
  if (r2 < odds.chanceSpecialGold) return OfRarity(Rarity::Special);
  return OfRarity(Rarity::Rare);
}

// Tries its rules in order and returns at the first that applies; rarityPool is the answer when
// none does. The first silver chest comes before the count check, and its flag is used up here.
ChestDraw::Pool ChestDraw::HelpPool(int type, const Pool& rarityPool) {
  if (type == 1 && store_.FirstTimeOpenChest) {
    store_.FirstTimeOpenChest = false;
    return WithId(kFirstChestItem);
  }
  if (store_.OpenChestCount > kHelpedChests) return rarityPool;

  // Holds copies, so the shuffle in GetBetterItem cannot disturb the store's own items.
  std::vector<ItemInventory> worn;
  std::vector<Category> empty;
  for (Category category : kWornOrder) {
    if (const ItemInventory* item = store_.GetEquippedItem(static_cast<int>(category))) {
      worn.push_back(*item);
    } else {
      empty.push_back(category);
    }
  }
  // An empty slot is filled first.
  if (!empty.empty()) {
    const Category slot = empty[static_cast<size_t>(random_.Range(0, static_cast<int>(empty.size())))];
    return OfCategoryAndRarity(slot, type == 1 ? Rarity::Common : Rarity::Uncommon);
  }

  const auto inRange = [type](Rarity r) {
    return type == 1 ? (r == Rarity::Common || r == Rarity::Uncommon)
                     : (r == Rarity::Uncommon || r == Rarity::Special || r == Rarity::Rare);
  };
  std::vector<ItemInventory> candidates;
  for (const ItemInventory& item : worn) {
    if (inRange(item.Rarity)) candidates.push_back(item);
  }
  if (candidates.empty()) return rarityPool;

  // Then the third copy of an item owned twice, so it can be evolved.
  std::vector<const ItemInventory*> ownedTwice;
  // These pointers lead into candidates, so they have to be used before GetBetterItem reorders
  // that list.
  for (const ItemInventory& item : candidates) {
    if (store_.GetItemCount(item.ID, item.Rarity) == 2) ownedTwice.push_back(&item);
  }
  if (!ownedTwice.empty()) {
    const ItemInventory* pick = ownedTwice[static_cast<size_t>(random_.Range(0, static_cast<int>(ownedTwice.size())))];
    return WithId(pick->ID);
  }

  // Then a stronger item than one worn, within the chest's reach.
  const std::optional<Pool> better = GetBetterItem(candidates, catalogue_);
  const Rarity reach = type == 1 ? Rarity::Uncommon : Rarity::Rare;
  // Entries of this pool share one identifier, so the front item's rarity is taken for the whole
  // pool. A better item above the chest's reach is refused, not replaced by a weaker one.
  if (better && !better->empty() && static_cast<int>(better->front()->Rarity) <= static_cast<int>(reach)) {
    return *better;
  }
  return rarityPool;
}

// Shuffles the caller's list to pick one worn item at random, then looks for the smallest step up
// from it in the same category. Gives nothing when the list is empty or no step up exists.
std::optional<ChestDraw::Pool> ChestDraw::GetBetterItem(std::vector<ItemInventory>& worn,
                                                        const DataItemInventory& catalogue) {
  if (worn.empty()) return std::nullopt;
  Constants::Shuffle(worn);
  const ItemInventory& x = worn.front();
  const Category c = x.Category;
  const bool weapon = c == Category::Weapon;
  const float attack = x.Attack();
  const int defense = x.Defense();
  // Compares the worn item's current attack or defence with the base value of each definition, so
  // an item raised above its own base needs a stronger definition to be beaten.
  Pool stronger = Select(catalogue, [&](const ItemInventoryBase& def) {
    if (def.Category != c) return false;
    return weapon ? def.BaseDamage > attack : def.BaseDefense > defense;
  });
  SortByStrength(stronger);
  // No definition beats the worn item's values, so the next rarity of its category is offered
  // instead. That needs the item's own definition; without one there is no result.
  if (stronger.empty()) {
    const ItemInventoryBase* own = x.Data();
    if (own == nullptr) return std::nullopt;
    const int next = static_cast<int>(own->Rarity) + 1;
    stronger = Select(catalogue, [&](const ItemInventoryBase& def) {
      return def.Category == c && static_cast<int>(def.Rarity) == next;
    });
    SortByStrength(stronger);
    if (stronger.empty()) return std::nullopt;
  }
  // Only the weakest of the stronger items is kept, so a worn defence of 10 against definitions of
  // 12 and 20 leads to the one with 12.
  const std::string id = stronger.front()->ID;
  return Select(catalogue, [&](const ItemInventoryBase& def) { return def.ID == id; });
}

ChestDraw::Pool ChestDraw::CardPool(int card, const ChestOdds& odds) {
  // The five golden chests' second card is always Rare.
  if (card == 1) return NotEmpty(OfRarity(Rarity::Rare), {}, "the second card's Rare pool");
  const float r = random_.Value();
  const Rarity rarity = r < odds.chanceUncommonGold ? Rarity::Uncommon
                        : r < odds.chanceSpecialGold ? Rarity::Special
                                                     : Rarity::Rare;
  return NotEmpty(OfRarity(rarity), {}, "a card's rarity pool");
}

// Draws with equal chance and leaves the pool as it is, so the cards of one chest can repeat an
// item.
void ChestDraw::TakeCard(const Pool& pool, ChestOpening& opening) {
  if (pool.empty()) {
    Log::Error("Chest: the equipment catalogue is empty; the card stays empty");
    return;
  }
  const ItemInventoryBase& def = *pool[static_cast<size_t>(random_.Range(0, static_cast<int>(pool.size())))];
  switch (def.Rarity) {
    case Rarity::Uncommon: store_.CheckQuestAndIncrease("GET_UNCOMMON_FROM_CHEST", 1); break;
    case Rarity::Special: store_.CheckQuestAndIncrease("GET_SPECIAL_FROM_CHEST", 1); break;
    case Rarity::Rare: store_.CheckQuestAndIncrease("GET_RARE_FROM_CHEST", 1); break;
    default: break;
  }
  // Nothing is listed when the store returns no item, so opening.items can be shorter than the
  // number of cards.
  if (const ItemInventory* item = store_.AddItemToInventory(def.ID)) opening.items.push_back(item->IID);
}

ChestDraw::Pool ChestDraw::OfRarity(Rarity rarity) const {
  return Select(catalogue_, [rarity](const ItemInventoryBase& def) { return def.Rarity == rarity; });
}

ChestDraw::Pool ChestDraw::OfCategoryAndRarity(Category category, Rarity rarity) const {
  return Select(catalogue_, [=](const ItemInventoryBase& def) { return def.Category == category && def.Rarity == rarity; });
}

ChestDraw::Pool ChestDraw::WithId(const std::string& id) const {
  return Select(catalogue_, [&](const ItemInventoryBase& def) { return def.ID == id; });
}

// Falls back in two steps, first to the given pool and then to the whole catalogue. The result is
// empty only when the catalogue itself is, which TakeCard handles.
ChestDraw::Pool ChestDraw::NotEmpty(Pool pool, const Pool& fallback, const char* what) const {
  if (!pool.empty()) return pool;
  if (!fallback.empty()) {
    Log::Warning(std::string("Chest: ") + what + " has no item in the catalogue; the rarity roll's pool is used");
    return fallback;
  }
  Log::Warning(std::string("Chest: ") + what + " has no item in the catalogue; any catalogue item is drawn");
  return Select(catalogue_, [](const ItemInventoryBase&) { return true; });
}
