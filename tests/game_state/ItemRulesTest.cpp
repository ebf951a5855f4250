// The item rules the equipment screens rely on, on the built-in catalogue: the orders of the
// lists, dismantle yields and fees, the stat lines of each kind of item, and the store's
// upgrade, wearing, evolve and dismantle operations.
#include <algorithm>

#include "data/EconomyFormulas.h"
#include "equipment/DismantleYield.h"
#include "equipment/ItemList.h"
#include "equipment/ItemQuests.h"
#include "equipment/StatLine.h"
#include "tests/game_state/StoreFixture.h"

namespace {

// Starts a store on the built-in catalogue for each test. In a fresh inventory an item's IID
// equals its index, so the expected lists below name items by the order in which Own added them.
class ItemRulesTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    screens_ = AddScreens();
    store_ = StartStore();
    store_->CheckPoint = 5;  // daily quests count from checkpoint 3
    // Adding within this capacity never moves the elements; beyond 64 items, every reference
    // returned by Own would dangle.
    store_->Inventory.reserve(64);  // the tests hold items by reference
  }

  // An owned item of the catalogue at a rarity and level.
  ItemInventory& Own(const std::string& id, Rarity rarity, int level) {
    ItemInventory* item = store_->AddItemToInventory(id);
    EXPECT_NE(item, nullptr) << id;
    // Set directly on the owned item, so reaching this rarity and level costs no pieces or coins
    // and moves no quest.
    item->Rarity = rarity;
    item->Level = level;
    return *item;
  }

  // An item outside the inventory, marked by IID -1, for rules that need only the item and its
  // definition.
  static ItemInventory Item(const std::string& id, Rarity rarity, int level) {
    const ItemInventoryBase* def = GamePlayResource::Instance()->DataItemInventory.FindBase(id);
    EXPECT_NE(def, nullptr) << id;
    return ItemInventory(id, def->Name, rarity, def->Category, level, -1);
  }

  // Keeps the text and drops the wait flag, which the stat line test checks separately.
  static std::vector<std::string> Texts(const std::vector<StatLineText>& lines) {
    std::vector<std::string> texts;
    for (const StatLineText& line : lines) texts.push_back(line.text);
    return texts;
  }

  // Today's quest of that identifier, drawn or added, at 0.
  DailyQuestPlayerData& Quest(const std::string& id) {
    // The quest is looked up again after a possible add, because growing the list may move its
    // entries. For the same reason the returned reference holds only until the next quest is
    // added.
    if (store_->GetDailyQuest(id) == nullptr) store_->DailyQuests.emplace_back(id);
    DailyQuestPlayerData& quest = *store_->GetDailyQuest(id);
    quest.State = DailyQuestState::Doing;
    quest._Qty = 0;
    return quest;
  }

  FakeScreens* screens_ = nullptr;
  DataManager* store_ = nullptr;
};

// Two pairs tie on both rarity and level, so only a stable sort gives the expected lists.
TEST_F(ItemRulesTest, TheListSortsStablyByRarityOrLevelAndLeavesOutWornAndConsumedItems) {
  Own("eq1", Rarity::Common, 5);   // 0
  Own("eq3", Rarity::Rare, 3);     // 1
  Own("eq8", Rarity::Common, 5);   // 2: ties with 0
  Own("eq22", Rarity::Rare, 3);    // 3: ties with 1
  Own("eq15", Rarity::Special, 9); // 4: worn
  Own("eq9", Rarity::SuperRare, 1);  // 5: consumed
  // Only the item's own flags are set and the store's Equipped slots stay as they were, so the
  // list must go by the flags.
  store_->Inventory[4].Equipped = true;
  store_->Inventory[5].Removed = true;
  const auto order = [&](ItemCategoryType filter, SortType sort) {
    std::vector<int> iids;
    for (const ItemInventory* item : ItemList::Cards(store_->Inventory, filter, sort)) iids.push_back(item->IID);
    return iids;
  };
  // Rarity runs from high to low: the Rare items 1 and 3, then the Common 0 and 2. The Special and
  // SuperRare items would lead, but one is worn and the other consumed.
  EXPECT_EQ(order(ItemCategoryType::All, SortType::Rarity), (std::vector<int>{1, 3, 0, 2}));
  EXPECT_EQ(order(ItemCategoryType::All, SortType::Level), (std::vector<int>{0, 2, 1, 3}))
      << "a level-5 Common before a level-3 Rare; equal keys keep the inventory's order";
  EXPECT_EQ(order(ItemCategoryType::Helmet, SortType::Rarity), (std::vector<int>{1, 0}));
  EXPECT_EQ(order(ItemCategoryType::Weapon, SortType::Level), (std::vector<int>{3}));
  EXPECT_EQ(order(ItemCategoryType::Shield, SortType::Level), (std::vector<int>{2}));
  EXPECT_TRUE(order(ItemCategoryType::Armor, SortType::Level).empty()) << "the only armour is worn";
  EXPECT_EQ(ItemList::CategoryOf(ItemCategoryType::Armor), Category::Armor);
  // "All" is a filter without a category of its own, so callers must handle the empty result.
  EXPECT_EQ(ItemList::CategoryOf(ItemCategoryType::All), std::nullopt);
}

TEST_F(ItemRulesTest, TheEvolveListGoesByIdentifierAsTextThenRarityAndLevelWithWornItemsIn) {
  Own("eq2", Rarity::Common, 1);       // 0
  Own("eq10", Rarity::Uncommon, 1);    // 1
  Own("eq1", Rarity::Common, 2);       // 2
  Own("eq1", Rarity::Uncommon, 1);     // 3: worn
  Own("eq1", Rarity::Common, 7);       // 4
  Own("eq11", Rarity::Uncommon, 1);    // 5: consumed
  store_->Inventory[3].Equipped = true;
  store_->Inventory[5].Removed = true;
  std::vector<int> iids;
  for (const ItemInventory* item : ItemList::EvolveCards(store_->Inventory, ItemCategoryType::All))
    iids.push_back(item->IID);
  // As text "eq10" comes before "eq2", so item 1 precedes item 0. Within "eq1" the Uncommon item 3
  // leads, though worn, then the Common ones by falling level: 7 (item 4) before 2 (item 2).
  EXPECT_EQ(iids, (std::vector<int>{3, 4, 2, 1, 0}));
}

TEST_F(ItemRulesTest, PiecesFromADismantleFollowRarityAndLevel) {
  struct Case {
    int rarity, level, pieces;
  };
  // Each rarity is tried at level 1 and at one higher level, from 10 for the lowest to 50 for the
  // highest.
  const Case cases[] = {{0, 1, 4},  {0, 10, 25}, {1, 1, 8},  {1, 20, 65},  {2, 1, 14},
                        {2, 30, 121}, {3, 1, 22}, {3, 40, 193}, {4, 1, 30}, {4, 50, 281}};
  for (const Case& c : cases)
    EXPECT_EQ(EconomyFormulas::DismantlePieces(c.rarity, c.level), c.pieces) << c.rarity << " at level " << c.level;

  const ItemInventory helmet = Item("eq1", Rarity::Common, 1);
  const ItemInventory weapon = Item("eq22", Rarity::Uncommon, 1);
  // Pieces are kept apart by category: the Common helmet gives 4 and the Uncommon weapon 8, both
  // as in the table above. The fee of 600 for these 12 comes to 50 a piece, and an empty selection
  // costs nothing.
  const DismantleYield yield = DismantleYield::Of({&helmet, &weapon});
  EXPECT_EQ(yield.mH, 4);
  EXPECT_EQ(yield.mW, 8);
  EXPECT_EQ(yield.mS + yield.mA, 0);
  EXPECT_EQ(yield.total(), 12);
  EXPECT_EQ(yield.Fee(), 600);
  EXPECT_EQ(DismantleYield::Of({}).Fee(), 0);
}

TEST_F(ItemRulesTest, StatLinesDescribeEachKindOfItem) {
  struct Case {
    const char* what;
    ItemInventory item;
    bool bonus, rarity;
    std::vector<std::string> lines;
  };
  // Named here because the lightning spear is used again after the table.
  ItemInventory armour = Item("eq18", Rarity::Uncommon, 1);
  ItemInventory lightning = Item("eq26", Rarity::Special, 1);
  ItemInventory doubled = Item("eq27", Rarity::Special, 1);
  ItemInventory bouncing = Item("eq23", Rarity::Common, 1);
  ItemInventory multi = Item("eq30", Rarity::Common, 1);
  // The green number is the gain of the next level, cut to a whole number. The Common spear goes
  // from 100 to (100 + 2 x 45) / 1.2 = 158.33, hence +58; the Uncommon shield from 320 to (320 + 2
  // x 75) / 1.2 = 391.67, hence +71. At the cap there is no next level, so the gain is left out
  // even when asked for.
  const Case cases[] = {
      {"a Common spear at level 1", Item("eq22", Rarity::Common, 1), true, false,
       {"- Attack +100<color=#41ff00> (+58)</color>", "- Attack speed +1.6"}},
      {"the same at its cap", Item("eq22", Rarity::Common, 10), true, false, {"- Attack +275", "- Attack speed +1.6"}},
      {"without the bonus", Item("eq22", Rarity::Common, 1), false, false, {"- Attack +100", "- Attack speed +1.6"}},
      {"an Uncommon shield", Item("eq10", Rarity::Uncommon, 1), true, false,
       {"- Attack +10%", "- Defense +320<color=#41ff00> (+71)</color>"}},
      {"a helmet with a critical chance", Item("eq3", Rarity::Uncommon, 1), false, false,
       {"- Defense +320", "- Add 5% appear skill"}},
      {"an armour with attack speed", armour, false, false, {"- Defense +350", "- Attack speed +15%"}},
      {"a lightning spear with its rarity", lightning, false, true,
       {"- Rarity: <color=#00a2ff>Special</color>", "- Attack +650", "- Attack speed +2.2",
        "- 10% chance to summon lightning attack"}},
      {"a double-shot spear", doubled, false, false, {"- Attack +750", "- Attack speed +2.2", "- 15% chance to shoot 2 times"}},
      {"a bouncing spear", bouncing, false, false,
       {"- Attack +150", "- Attack speed +1.7", "- 10% chance to perform bouncing attack"}},
      {"a triple-shot spear", multi, false, false, {"- Attack +250", "- Attack speed +1.9", "- 10% chance to launch triple shots"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Texts(StatLine::Lines(c.item, nullptr, c.bonus, c.rarity)), c.lines) << c.what;

  // The rarity line is followed by no wait; every other line by one.
  const std::vector<StatLineText> lines = StatLine::Lines(lightning, nullptr, false, true);
  // Fatal, because the index and the begin() + 1 below need at least one line.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_FALSE(lines[0].waitAfter);
  EXPECT_TRUE(std::all_of(lines.begin() + 1, lines.end(), [](const StatLineText& l) { return l.waitAfter; }));
  // The shortest text that names the float: no stray digits from widening 1.6f, and no decimal
  // point for a whole number.
  EXPECT_EQ(StatLine::Shortest(1.6f), "1.6");
  EXPECT_EQ(StatLine::Shortest(2.f), "2");
}

// Covers the price for every rarity, the quest and losing-streak side effects, and the two
// refusals, at the cap and for lack of pieces. A refused upgrade must leave both level and pieces
// alone.
TEST_F(ItemRulesTest, AnUpgradeCostsPiecesByRarityAndStopsAtTheCap) {
  store_->Materials = {100, 100, 100, 100};
  DailyQuestPlayerData& quest = Quest("UPGRADE_HELMET_2");
  store_->DifficultLoseCount(1);
  // One level below the cap, so the first upgrade succeeds and the second is refused although 95
  // pieces remain.
  ItemInventory& common = Own("eq1", Rarity::Common, 9);
  ASSERT_TRUE(store_->UpgradeItem(common));
  EXPECT_EQ(common.Level, 10);
  // Helmet pieces are in slot 0, weapon pieces in slot 3; a Common upgrade takes 5.
  EXPECT_EQ(store_->Materials[0], 95);
  EXPECT_EQ(quest.Qty(), 1);
  EXPECT_EQ(store_->DifficultLoseCount(), 0) << "an upgrade ends a losing streak's count";
  EXPECT_FALSE(store_->UpgradeItem(common)) << "level 10 is a Common item's cap";
  EXPECT_EQ(common.Level, 10);
  EXPECT_EQ(store_->Materials[0], 95);

  struct Case {
    Rarity rarity;
    int pieces;
  };
  for (const Case& c : {Case{Rarity::Uncommon, 7}, Case{Rarity::Special, 10}, Case{Rarity::Rare, 15},
                        Case{Rarity::SuperRare, 20}}) {
    // Refilled each time, so the difference is the price of this rarity alone.
    store_->Materials[3] = 100;
    ItemInventory& weapon = Own("eq22", c.rarity, 3);
    ASSERT_TRUE(store_->UpgradeItem(weapon));
    EXPECT_EQ(store_->Materials[3], 100 - c.pieces) << static_cast<int>(c.rarity);
  }
  store_->Materials[3] = 19;
  ItemInventory& short_ = Own("eq22", Rarity::SuperRare, 3);
  EXPECT_FALSE(store_->UpgradeItem(short_)) << "19 pieces are short of 20";
  EXPECT_EQ(short_.Level, 3);
}

// The same call puts an item on, swaps it with the one worn in its category, and takes it off when
// it is already worn. The item's flag, the store's slot and the hero's outfit must change
// together.
TEST_F(ItemRulesTest, WearingAnItemTakesTheSlotFromTheOneWornAndRedressesTheHero) {
  ItemInventory& old = Own("eq8", Rarity::Common, 1);
  ItemInventory& fresh = Own("eq10", Rarity::Uncommon, 1);
  store_->ToggleEquip(old);
  EXPECT_TRUE(old.Equipped);
  EXPECT_EQ(store_->Equipped[1], old.IID);
  store_->ToggleEquip(fresh);
  EXPECT_FALSE(old.Equipped);
  EXPECT_TRUE(fresh.Equipped);
  EXPECT_EQ(store_->Equipped[1], fresh.IID);
  // The two lists differ in order: a shield has slot 1 in Equipped but comes last in the outfit.
  EXPECT_EQ(screens_->skin, (std::vector<std::string>{"none", "none", "none", "eq10"}));
  store_->ToggleEquip(fresh);
  EXPECT_FALSE(fresh.Equipped);
  EXPECT_EQ(store_->Equipped[1], -1);
  EXPECT_EQ(screens_->skin, (std::vector<std::string>{"none", "none", "none", "none"}));
}

// The first argument survives and is raised; the other two are consumed. The last argument chooses
// the payment: false takes coins, true is the gem payment.
TEST_F(ItemRulesTest, ThreeEqualItemsEvolveIntoOneOfTheNextRarityAndAWornOneConsumedIsTakenOff) {
  store_->Gold_(2500);
  ItemInventory& keep = Own("eq1", Rarity::Common, 5);
  ItemInventory& second = Own("eq1", Rarity::Common, 1);
  ItemInventory& third = Own("eq1", Rarity::Common, 1);
  // Worn through the store, so the slot and the outfit are filled and the evolve has something to
  // clear.
  store_->ToggleEquip(third);
  ASSERT_EQ(screens_->skin[0], "eq1");
  DailyQuestPlayerData& evolve = Quest("EVOLVE");
  store_->DifficultLoseCount(2);
  ASSERT_TRUE(keep.CanEvolve());

  ASSERT_TRUE(store_->EvolveItems(keep, second, third, false));
  EXPECT_EQ(keep.Rarity, Rarity::Uncommon);
  // The new rarity starts over at level 1, whatever level the kept item had; here it had 5.
  EXPECT_EQ(keep.Level, 1);
  EXPECT_EQ(keep.Defense(), 283);
  EXPECT_TRUE(second.Removed);
  EXPECT_TRUE(third.Removed);
  EXPECT_FALSE(keep.Removed);
  EXPECT_EQ(store_->Inventory.size(), 3u) << "consumed items stay, so every index stays valid";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(store_->Inventory[static_cast<size_t>(i)].IID, i);
  // 2500 - 2000 leaves 500.
  EXPECT_EQ(store_->Gold_(), 500) << "the definition's price";
  EXPECT_EQ(evolve.Qty(), 1);
  EXPECT_EQ(store_->DifficultLoseCount(), 0);
  // The worn one it took is off the hero.
  EXPECT_FALSE(third.Equipped);
  EXPECT_EQ(store_->Equipped[0], -1);
  EXPECT_EQ(screens_->skin[0], "none");

  // Not three equal unconsumed items: nothing changes.
  EXPECT_FALSE(store_->EvolveItems(keep, second, third, false));
  // Same rarity as the kept item but another identifier, while other2 matches it in both.
  ItemInventory& other = Own("eq2", Rarity::Uncommon, 1);
  ItemInventory& other2 = Own("eq1", Rarity::Uncommon, 1);
  EXPECT_FALSE(store_->EvolveItems(keep, other, other2, false));
  EXPECT_EQ(keep.Rarity, Rarity::Uncommon);
  EXPECT_EQ(store_->Gold_(), 500);
}

TEST_F(ItemRulesTest, AnEvolvePaidWithGemsTakesNoCoinsAndARareWeaponFeedsItsQuest) {
  // With no coins at all, the evolve can succeed only if the gem payment skips the coin price.
  store_->Gold_(0);
  ItemInventory& keep = Own("eq22", Rarity::Rare, 12);
  ItemInventory& second = Own("eq22", Rarity::Rare, 3);
  ItemInventory& third = Own("eq22", Rarity::Rare, 1);
  DailyQuestPlayerData& step = Quest("EVOLVE_WEAPON_TO_SRARE");
  ASSERT_TRUE(store_->EvolveItems(keep, second, third, true));
  EXPECT_EQ(keep.Rarity, Rarity::SuperRare);
  EXPECT_EQ(store_->Gold_(), 0);
  EXPECT_EQ(step.Qty(), 1);
  EXPECT_FALSE(keep.CanEvolve()) << "SuperRare is the top";
  // The rarity passed is the one before the evolve, while the identifier names the one reached:
  // Common gives "TO_UNCOMMON". SuperRare has no next rarity, so the result is empty.
  EXPECT_EQ(ItemQuests::Evolve(Category::Shield, Rarity::Common), "EVOLVE_SHIELD_TO_UNCOMMON");
  EXPECT_EQ(ItemQuests::Evolve(Category::Armor, Rarity::Special), "EVOLVE_ARMOR_TO_RARE");
  EXPECT_EQ(ItemQuests::Evolve(Category::Helmet, Rarity::SuperRare), "");
  EXPECT_EQ(ItemQuests::Upgrade(Category::Armor), "UPGRADE_ARMOR_2");
}

TEST_F(ItemRulesTest, DismantlingMarksOnlyUnwornUnconsumedItems) {
  Own("eq1", Rarity::Common, 1);
  ItemInventory& worn = Own("eq8", Rarity::Common, 1);
  store_->ToggleEquip(worn);
  // Only the first 0 counts: item 1 is worn, the second 0 finds its item already consumed, and 7
  // and -1 lie outside the list of two. Bad indexes are skipped and do not stop the rest.
  EXPECT_EQ(store_->RemoveItems({0, 1, 0, 7, -1}), 1);
  EXPECT_TRUE(store_->Inventory[0].Removed);
  EXPECT_FALSE(worn.Removed);
}

}  // namespace
