/*
 * Builds the full content of a daily reward claim before anything is handed to the player. Prepare
 * maps the day's type to coins, gems, pieces or items, and sends chest days through OpenChest,
 * which adds to the same claim. Both get equipment from RandomItemOfRarity. The results depend on
 * the order of the draws, so moving one changes what a seeded source yields.
 */
#include "store/DailyRewardRules.h"

#include "platform/sys/Log.h"
#include "platform/sys/SaturatingMath.h"

namespace DailyRewardRules {
std::string RandomItemOfRarity(Rarity rarity, const DataItemInventory& catalogue, DrawRandom& random) {
  std::vector<const ItemInventoryBase*> pool;
  if (catalogue.ItemInventories)
    for (const ItemInventoryBase& def : *catalogue.ItemInventories)
      if (def.Rarity == rarity) pool.push_back(&def);
  // Leaving here takes no draw, so a missing rarity also shifts the values that later draws
  // receive.
  if (pool.empty()) {
    Log::Warning("Daily reward: the equipment catalogue holds no item of rarity " +
                 std::to_string(static_cast<int>(rarity)) + "; none is drawn");
    return {};
  }
  return pool[static_cast<size_t>(random.Range(0, static_cast<int>(pool.size())))]->ID;
}

void OpenChest(Claim& claim, const DataItemInventory& catalogue, DrawRandom& random) {
  // The kind is drawn before the chance and even when no pieces follow, which keeps the number of
  // draws steady.
  const int kind = random.Range(0, kCategoryCount);
  // The chance draw includes 1, so the pieces come nearly always.
  if (random.Value() < 1.f)
    claim.reward.pieces[static_cast<size_t>(kind)] = SaturatingMath::Add(claim.reward.pieces[static_cast<size_t>(kind)], kChestPieces);
  // The bounds belong to the higher rarity: exactly 0.5 is Special and exactly 0.8 is Rare.
  const float r = random.Value();
  const Rarity rarity = r < 0.5f ? Rarity::Uncommon : r < 0.8f ? Rarity::Special : Rarity::Rare;
  if (std::string id = RandomItemOfRarity(rarity, catalogue, random); !id.empty())
    claim.reward.items.push_back(std::move(id));
  // The chest counts even when no item was found for it.
  ++claim.chests;
}

Claim Prepare(const DailyRewardItem& day, bool doubled, const DataItemInventory& catalogue, DrawRandom& random) {
  Claim claim;
  // Doubling acts on the quantity, so a doubled day of one chest opens two, each with its own
  // draws.
  const int q = doubled ? SaturatingMath::Mul(day.Qty, 2) : day.Qty;
  const auto pieces = [&](Category kind) { claim.reward.Pieces(kind) = q; };
  const auto items = [&](Rarity rarity) {
    // Each item is drawn on its own, so the same identifier can come twice. A quantity of zero or
    // less draws nothing.
    for (int i = 0; i < q; ++i)
      if (std::string id = RandomItemOfRarity(rarity, catalogue, random); !id.empty()) claim.reward.items.push_back(std::move(id));
  };
  switch (day.Type) {
    case DailyRewardType::Gold: claim.reward.gold = q; break;
    case DailyRewardType::Gem: claim.reward.gem = q; break;
    case DailyRewardType::GoldChest:
      for (int i = 0; i < q; ++i) OpenChest(claim, catalogue, random);
      break;
    // One kind is drawn for the whole quantity; the pieces are not spread over several kinds.
    case DailyRewardType::MaterialRandom: pieces(static_cast<Category>(random.Range(0, kCategoryCount))); break;
    // The single-kind piece days grant their own kind.
    case DailyRewardType::MaterialShield: pieces(Category::Shield); break;
    case DailyRewardType::MaterialHelmet: pieces(Category::Helmet); break;
    case DailyRewardType::MaterialWeapon: pieces(Category::Weapon); break;
    case DailyRewardType::MaterialArmor: pieces(Category::Armor); break;
    case DailyRewardType::UncommonRandom: items(Rarity::Uncommon); break;
    case DailyRewardType::SpecialRandom: items(Rarity::Special); break;
    case DailyRewardType::RareRandom: items(Rarity::Rare); break;
  }
  return claim;
}

// Counts start at 0: 28 leads to 29, and 29, the thirtieth day, back to 0.
int NextDay(int count) { return count + 1 >= kDays ? 0 : count + 1; }

int ValidDay(int count) { return count >= 0 && count < kDays ? count : 0; }

}  // namespace DailyRewardRules
