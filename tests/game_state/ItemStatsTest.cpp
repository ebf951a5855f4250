// Equipment stats, computed on every read in single precision from the definition and the
// built-in multipliers (45, 75, 120, 185, 270).
#include "tests/game_state/StoreFixture.h"

namespace {

// Adds small definitions with round numbers to the catalogue, so each expected stat can be worked
// out by hand and does not depend on the built-in items.
class ItemStatsTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    auto& defs = *hub_->DataItemInventory.ItemInventories;
    defs.push_back(Def("tw", Category::Weapon, 100.f, 0));
    defs.push_back(Def("th", Category::Helmet, 0.f, 100));
    defs.push_back(Def("ts", Category::Shield, 0.1f, 0));
    defs.push_back(Def("ta", Category::Armor, 0.1f, 0));
    // Prices are the only point of this one: 200 x 0.8 = 160 per level.
    ItemInventoryBase cost = Def("tc", Category::Weapon, 100.f, 0);
    cost.PriceLevelUp = 200;
    cost.PriceLevelUpMultiplier = 0.8f;
    defs.push_back(cost);
    // Pairs each base value with its growth per rarity step, for the evolution test.
    ItemInventoryBase evolving = Def("tcrit", Category::Helmet, 0.f, 100);
    evolving.BaseCritical = 0.1f;
    evolving.EvolCritParam = 0.02f;
    evolving.BaseFirerate = 0.5f;
    evolving.EvolFrParam = 0.1f;
    evolving.BaseSkill = std::make_shared<SkillBase>(SkillBase{"fire", 0.2f});
    evolving.EvolSkillParam = 0.05f;
    defs.push_back(evolving);
  }

  // For a shield or an armour, the damage argument is a fraction such as 0.1, not points of
  // attack.
  static ItemInventoryBase Def(const std::string& id, Category category, float damage, int defense) {
    ItemInventoryBase def;
    def.ID = id;
    def.Name = id;
    def.Category = category;
    def.Rarity = Rarity::Common;
    def.BaseDamage = damage;
    def.BaseDefense = defense;
    return def;
  }

  // The identifier must be in the catalogue, since the definition is used without a check. The
  // item is not owned and has IID -1.
  static ItemInventory Item(const std::string& id, Rarity rarity, int level) {
    const ItemInventoryBase* def = GamePlayResource::Instance()->DataItemInventory.FindBase(id);
    return ItemInventory(id, id, rarity, def->Category, level, -1);
  }
};

TEST_F(ItemStatsTest, WeaponAttackFollowsTheLevelCurveAndTheRarityGrowth) {
  struct Case {
    Rarity rarity;
    int level;
    int baseDamage;
    float attack;
  };
  // Level 1 gives the base itself; above that, attack is (base + level x multiplier) / (1 + level
  // x 0.1), so Common level 10 is (100 + 450) / 2 = 275. The bases of the next rarities fit the
  // same curve one level past the cap, truncated: (100 + 11 x 45) / 2.1 = 283.33 gives 283, and
  // (283 + 21 x 75) / 3.1 = 599.35 gives 599.
  const Case cases[] = {
      {Rarity::Common, 1, 100, 100.f},       {Rarity::Common, 10, 100, 275.f},  {Rarity::Uncommon, 1, 283, 283.f},
      {Rarity::Uncommon, 20, 283, 594.3333f}, {Rarity::Special, 1, 599, 599.f}, {Rarity::Rare, 1, 1053, 1053.f},
      {Rarity::SuperRare, 1, 1693, 1693.f},
  };
  for (const Case& c : cases) {
    const ItemInventory item = Item("tw", c.rarity, c.level);
    EXPECT_EQ(item.BaseDamage(), c.baseDamage) << static_cast<int>(c.rarity) << " level " << c.level;
    EXPECT_EQ(item.Attack(), c.attack) << static_cast<int>(c.rarity) << " level " << c.level;
  }
  // (100 + 2 x 45) / 1.2 in single precision.
  EXPECT_FLOAT_EQ(Item("tw", Rarity::Common, 2).Attack(), 158.33334f);
  // Exact equality, so the divisor is spelled in single precision; the same formula in double
  // could differ in the last bit.
  EXPECT_EQ(Item("tw", Rarity::Common, 2).Attack(), 190.f / (2 * 0.1f + 1.f));
}

TEST_F(ItemStatsTest, DefenseIsTruncatedAtEveryLevel) {
  EXPECT_EQ(Item("th", Rarity::Common, 1).Defense(), 100);
  // The curve of the weapons, 158.33, cut to a whole number.
  EXPECT_EQ(Item("th", Rarity::Common, 2).Defense(), 158);
  EXPECT_EQ(Item("th", Rarity::Common, 10).Defense(), 275);
  EXPECT_EQ(Item("th", Rarity::Uncommon, 1).Defense(), 283);
  EXPECT_EQ(Item("th", Rarity::Uncommon, 1).BaseDefense(), 283);
  EXPECT_EQ(Item("tw", Rarity::Common, 5).Defense(), 0) << "a definition without defence gives none";
}

// The level curve and the rarity growth must not touch these fractions; a single level step would
// turn 0.1 into tens of points.
TEST_F(ItemStatsTest, ShieldAndArmourCarryTheirFractionAtEveryLevelAndRarity) {
  for (Rarity rarity : {Rarity::Common, Rarity::Rare, Rarity::SuperRare}) {
    for (int level : {1, 7, 30}) EXPECT_EQ(Item("ts", rarity, level).Attack(), 0.1f);
  }
}

TEST_F(ItemStatsTest, CostIsTheFloatProductTruncated) {
  EXPECT_EQ(Item("tc", Rarity::Common, 1).Cost(), 160);
  EXPECT_EQ(Item("tc", Rarity::Common, 2).Cost(), 320);
  EXPECT_EQ(Item("tc", Rarity::Common, 10).Cost(), 1600);
  // Edits the catalogue entry in place. Costs are computed from the definition when read, so the
  // items made below see the new multiplier.
  auto& def = *const_cast<ItemInventoryBase*>(hub_->DataItemInventory.FindBase("tc"));
  def.PriceLevelUpMultiplier = 0.4f;
  EXPECT_EQ(Item("tc", Rarity::Common, 1).Cost(), 80);
  EXPECT_EQ(Item("tc", Rarity::Common, 2).Cost(), 160);
  EXPECT_EQ(Item("tc", Rarity::Common, 10).Cost(), 800);
  // 0.7 x 270 is 188.99999... in double but 189 in single precision.
  def.PriceLevelUpMultiplier = 0.7f;
  def.PriceLevelUp = 270;
  EXPECT_EQ(Item("tc", Rarity::Common, 1).Cost(), 189);
}

// The number of steps is the distance from the definition's rarity, Common, to the item's: 3 for
// Rare. Each bonus is base + growth x steps, and the expected values repeat that in float to match
// exactly.
TEST_F(ItemStatsTest, EvolutionBonusesAddOncePerRarityStep) {
  const ItemInventory common = Item("tcrit", Rarity::Common, 1);
  EXPECT_EQ(common.SkillType, SkillType::fire);
  EXPECT_EQ(common.EvolveQty(), 0);
  EXPECT_EQ(common.Critical(), 0.1f);
  const ItemInventory rare = Item("tcrit", Rarity::Rare, 1);
  EXPECT_EQ(rare.EvolveQty(), 3);
  EXPECT_EQ(rare.Level, 1);
  EXPECT_EQ(rare.Critical(), 0.1f + 0.02f * 3.f);
  EXPECT_EQ(rare.Firerate(), 0.5f + 0.1f * 3.f);
  EXPECT_EQ(rare.SkillChance(), 0.2f + 0.05f * 3.f);
  // Counts the levels of the rarities passed, 10 + 20 + 30 = 60, plus the current level: 61.
  EXPECT_EQ(rare.RealLevel(), (3 * 4 / 2 - 0) * 10 + 1);
  EXPECT_EQ(Item("tw", Rarity::Rare, 1).Critical(), 0.f) << "no base critical, no bonus";
  EXPECT_EQ(Item("tw", Rarity::Rare, 1).SkillChance(), 0.f);
}

TEST_F(ItemStatsTest, UpgradeNeedsPiecesBelowTheCapAndEvolveNeedsThreeAlike) {
  DataManager* store = StartStore();
  const int helmet = static_cast<int>(Category::Helmet);
  store->Materials[helmet] = 5;
  ItemInventory* item = store->AddItemToInventory("th");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->PieceLevelUp(), 5);
  EXPECT_TRUE(item->CanUpgrade()) << "exactly the pieces, coins not considered";
  store->Materials[helmet] = 4;
  // Read through the inventory from here on, because the adds below may move the items and leave
  // the first pointer dangling.
  EXPECT_FALSE(store->Inventory[0].CanUpgrade());
  store->Materials[helmet] = 999;
  store->Inventory[0].Level = 10;
  EXPECT_FALSE(store->Inventory[0].CanUpgrade()) << "Common caps at 10";
  store->Inventory[0].Rarity = Rarity::SuperRare;
  store->Inventory[0].Level = 50;
  EXPECT_FALSE(store->Inventory[0].CanUpgrade());
  // Back to Common, so the plain items added next are alike. The level stays at 50, which shows
  // that level plays no part in being alike.
  store->Inventory[0].Rarity = Rarity::Common;

  EXPECT_FALSE(store->Inventory[0].CanEvolve());
  store->AddItemToInventory("th");
  EXPECT_FALSE(store->Inventory[0].CanEvolve()) << "two alike";
  store->AddItemToInventory("th");
  EXPECT_TRUE(store->Inventory[0].CanEvolve()) << "an item counts itself among the three";
  store->Inventory[2].Removed = true;
  EXPECT_FALSE(store->Inventory[0].CanEvolve());
  EXPECT_FALSE(store->Inventory[2].CanEvolve()) << "a removed item never evolves";
  ItemInventory superRare = Item("th", Rarity::SuperRare, 1);
  // Three alike, so only the lack of a rarity above SuperRare can refuse them.
  for (int i = 0; i < 3; ++i) store->AddItemToInventory(superRare);
  EXPECT_FALSE(store->Inventory.back().CanEvolve());
}

TEST_F(ItemStatsTest, EquippedTotalsForTheEquipmentScreen) {
  const ItemInventory weapon = Item("tw", Rarity::Common, 2);
  const ItemInventory shield = Item("ts", Rarity::Common, 1);
  const ItemInventory armor = Item("ta", Rarity::Common, 1);
  const ItemInventory helmet = Item("th", Rarity::Common, 2);
  EXPECT_EQ(ItemInventory::TotalAttack(&weapon, &shield, &armor), 239);
  // With no weapon the total is a plain 50; the two fractions of 0.1 do not raise it.
  EXPECT_EQ(ItemInventory::TotalAttack(nullptr, &shield, &armor), 50);
  // All of it comes from the level 2 helmet, as the shield and armour definitions have no defence.
  EXPECT_EQ(ItemInventory::TotalDefense(&helmet, &shield, &armor), 158);
}

TEST_F(ItemStatsTest, SavedFormListsTheFieldsThenTheComputedValues) {
  const ItemInventory item = Item("tw", Rarity::Uncommon, 20);
  // Needs the ordered type: plain nlohmann::json sorts its keys, and the order of the fields is
  // what is checked.
  const nlohmann::ordered_json saved = JsonRecord::ToJson(item);
  std::vector<std::string> keys;
  for (auto it = saved.begin(); it != saved.end(); ++it) keys.push_back(it.key());
  const std::vector<std::string> expected{"ID",         "Name",      "Rarity",     "Category",   "Level",
                                          "IID",        "Equipped",  "Removed",    "New",        "SkillType",
                                          "Data",       "Attack",    "BaseDamage", "BaseDefense", "Defense",
                                          "RealLevel",  "PieceLevelUp", "CanEvolve", "CanUpgrade", "Cost",
                                          "Critical",   "Firerate",  "SkillChance", "EvolveQty"};
  EXPECT_EQ(keys, expected);
  EXPECT_EQ(saved["Data"]["ID"], "tw");
  EXPECT_TRUE(saved["Data"]["BaseSkill"].is_null());
  EXPECT_EQ(saved["BaseDamage"], 283);
  // Written with the shortest digits that name the float, not the longer ones of its value as a
  // double.
  EXPECT_EQ(saved["Attack"].dump(), "594.3333");

  // Reading takes the fields and drops the computed values, whatever they hold.
  nlohmann::json edited = nlohmann::json::parse(saved.dump());
  edited["Attack"] = "not a number";
  edited["level"] = 7;  // case does not matter
  // With "Level" gone, the 7 can come only from the lower-case key; the saved level was 20.
  edited.erase("Level");
  ItemInventory read;
  ASSERT_TRUE(JsonRecord::Read(edited, read, nullptr, JsonReadOptions{true}));
  EXPECT_EQ(read.Level, 7);
  EXPECT_EQ(read.Rarity, Rarity::Uncommon);
}

}  // namespace
