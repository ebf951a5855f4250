// The chests' draw rules with seeded and scripted random sources: the entries' odds and
// prices, the rarity pools, the first chest, the help of the first ten chests, the five
// golden chests and the piece roll. Drawn in the real game's store and catalogue.
#include <gtest/gtest.h>

#include <set>

#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "store/ChestDraw.h"
#include "store/ChestOdds.h"
#include "tests/game_store/ShopFixture.h"

namespace {

TEST(ChestOdds, EachEntrySetsItsTypePiecesAndThresholds) {
  // The floats are upper bounds for a roll, not separate shares. Gold's 0.6 and 0.9 mean Uncommon
  // below 0.6, Special from there to 0.9 and Rare above. A 0 stands where the chest type does not
  // use that bound.
  struct Case {
    ChestEntry entry;
    int openCount;
    int type;
    float common, uncommon, special, material;
    int earn;
  };
  // Each earlier opening takes 0.1 off the first bound, up to a limit: Silver goes 0.7, 0.6, 0.5
  // and stays there. Gold lowers only its Uncommon bound, while GoldFree lowers both, so after
  // four openings 0.6 and 0.9 become 0.2 and 0.5. The fivefold entries ignore the count.
  const Case cases[] = {
      {ChestEntry::Silver, 0, 1, 0.7f, 0, 0, 0.3f, 5},
      {ChestEntry::Silver, 1, 1, 0.6f, 0, 0, 0.3f, 5},
      {ChestEntry::Silver, 2, 1, 0.5f, 0, 0, 0.3f, 5},
      {ChestEntry::Silver, 7, 1, 0.5f, 0, 0, 0.3f, 5},  // the bonus stops at 0.2
      {ChestEntry::SilverFree, 1, 1, 0.6f, 0, 0, 0.3f, 5},
      {ChestEntry::Gold, 0, 2, 0, 0.6f, 0.9f, 0.5f, 25},
      {ChestEntry::Gold, 2, 2, 0, 0.4f, 0.9f, 0.5f, 25},  // Uncommon gives way to Special
      {ChestEntry::Gold, 5, 2, 0, 0.4f, 0.9f, 0.5f, 25},
      {ChestEntry::GoldFree, 2, 2, 0, 0.4f, 0.7f, 0.5f, 25},  // Uncommon gives way to Rare
      {ChestEntry::GoldFree, 4, 2, 0, 0.2f, 0.5f, 0.5f, 25},  // up to 0.4
      {ChestEntry::GoldFree, 9, 2, 0, 0.2f, 0.5f, 0.5f, 25},
      {ChestEntry::GoldX5, 3, 3, 0, 0.4f, 0.8f, 1.0f, 125},
      {ChestEntry::GoldX5Free, 0, 3, 0, 0.4f, 0.8f, 1.0f, 125},
  };
  for (const Case& c : cases) {
    // The hundreds give the entry and the rest the open count, so a failure names its row.
    SCOPED_TRACE(static_cast<int>(c.entry) * 100 + c.openCount);
    const ChestOdds odds = ChestOdds::For(c.entry, c.openCount);
    EXPECT_EQ(odds.type, c.type);
    EXPECT_FLOAT_EQ(odds.chanceCommonSilver, c.common);
    EXPECT_FLOAT_EQ(odds.chanceUncommonGold, c.uncommon);
    EXPECT_FLOAT_EQ(odds.chanceSpecialGold, c.special);
    EXPECT_FLOAT_EQ(odds.chanceMaterial, c.material);
    EXPECT_EQ(odds.materialEarn, c.earn);
  }
}

TEST(ChestOdds, AVisitsFirstChestCostsThePlainPriceAndEveryFurtherOneTheAgainPrice) {
  ChestPrice prices;
  // All six prices differ, so a charge taken from the wrong field cannot pass by chance.
  prices.Silver = 21;
  prices.SilverAgain = 16;
  prices.Gold = 101;
  prices.GoldAgain = 91;
  prices.GoldX5 = 451;
  prices.GoldX5Again = 431;
  // The second argument counts the chests already opened in this visit: 0 pays the plain price,
  // and any count above it the again price, with no further change as it grows.
  EXPECT_EQ(ChestPrices::Charge(1, 0, prices), 21);
  EXPECT_EQ(ChestPrices::Charge(1, 3, prices), 16);
  EXPECT_EQ(ChestPrices::Charge(2, 0, prices), 101);
  EXPECT_EQ(ChestPrices::Charge(2, 1, prices), 91);
  EXPECT_EQ(ChestPrices::Charge(3, 0, prices), 451);
  EXPECT_EQ(ChestPrices::Charge(3, 2, prices), 431);
  // Types 1 and 2 share one animation and type 3 has its own; the flag tells whether pieces come
  // with the chest, and without them the name ends in "_no".
  EXPECT_EQ(ChestDraw::AnimationName(1, true), "open");
  EXPECT_EQ(ChestDraw::AnimationName(2, false), "open_no");
  EXPECT_EQ(ChestDraw::AnimationName(3, true), "openx5");
  EXPECT_EQ(ChestDraw::AnimationName(3, false), "openx5_no");
}

// Boots the game with a prepared record and then calls the draw directly on its store, so no menu,
// price or gem balance takes part. Tests differ in the record, in the scripted rolls, or in both.
class ChestDrawTest : public ShopTest {
 protected:
  // Every slot filled with a Common item (IIDs 0 to 3), the first-chest offer used.
  static nlohmann::json Equipped(int chestsOpened) {
    nlohmann::json record = Record();
    // The count is of chests opened before, so the next draw is one higher: 3 here makes chest
    // number 4. The help reaches up to number 10.
    record["OpenChestCount"] = chestsOpened;
    record["Inventory"] = {Item("eq1", 0, 0, 0, true), Item("eq8", 1, 0, 1, true), Item("eq15", 2, 0, 2, true),
                           Item("eq22", 3, 0, 3, true)};
    // One IID for each slot in the order helmet, shield, armour, weapon; -1 in a place means that
    // nothing is worn there.
    record["Equipped"] = {0, 1, 2, 3};
    return record;
  }

  // The odds are asked for with an open count of 0 each time, so the base bounds apply however
  // many chests a test draws. The help for early chests goes by the store's own count instead.
  ChestOpening Draw(ChestEntry entry, DrawRandom& random) {
    ChestDraw draw(*store(), GamePlayResource::Instance()->DataItemInventory, random);
    return draw.Open(ChestOdds::For(entry, 0));
  }
  // A drawn card is held as a position in the store's inventory, so the item must already have
  // been added when the draw returns. An invalid position throws instead of reading past the end.
  const ItemInventory& ItemOf(const ChestOpening& opening, size_t card) {
    return store()->Inventory.at(static_cast<size_t>(opening.items.at(card)));
  }
};

TEST_F(ChestDrawTest, TheRarityRollPicksThePoolOfEachChest) {
  nlohmann::json record = Equipped(20);  // past the help
  Boot(record);
  struct Case {
    ChestEntry entry;
    float r2;
    Rarity rarity;
  };
  // The rolls sit on either side of each bound. A roll equal to the first bound belongs to the
  // next pool: 0.69 is Common but 0.7 is Uncommon, and 0.59 is Uncommon but 0.6 is Special.
  const Case cases[] = {{ChestEntry::Silver, 0.69f, Rarity::Common},   {ChestEntry::Silver, 0.7f, Rarity::Uncommon},
                        {ChestEntry::Gold, 0.59f, Rarity::Uncommon},   {ChestEntry::Gold, 0.6f, Rarity::Special},
                        {ChestEntry::Gold, 0.9f, Rarity::Special},     {ChestEntry::Gold, 0.91f, Rarity::Rare},
                        {ChestEntry::GoldFree, 0.95f, Rarity::Rare}};
  // The golden chest's Special bound is 0.6 + 0.3 in 32 bits, a hair above 0.9.
  for (const Case& c : cases) {
    ScriptedRandom random;
    // 0.9 misses the piece chance of both chests, 0.3 for silver and 0.5 for golden, so one
    // scripted start serves every row.
    random.values = {0.9f, c.r2};  // no pieces, then the rarity roll
    const ChestOpening opening = Draw(c.entry, random);
    ASSERT_EQ(opening.items.size(), 1u);
    EXPECT_EQ(ItemOf(opening, 0).Rarity, c.rarity) << "roll " << c.r2;
    EXPECT_FALSE(opening.piecesDue);
  }
}

TEST_F(ChestDrawTest, TheSameSeedDrawsTheSameChest) {
  std::vector<std::string> first;
  for (int run = 0; run < 2; ++run) {
    // Booted anew in each run, because a draw changes the inventory and the chest count, and both
    // influence later draws. The seed alone would not make the runs equal.
    Boot(Equipped(20));
    RandomStream stream(99);
    DrawRandom random(stream);
    std::vector<std::string> ids;
    for (ChestEntry entry : {ChestEntry::Silver, ChestEntry::Gold, ChestEntry::GoldX5}) {
      const ChestOpening opening = Draw(entry, random);
      for (size_t card = 0; card < opening.items.size(); ++card) ids.push_back(ItemOf(opening, card).ID);
    }
    // One card from each single chest and five from the fivefold one.
    EXPECT_EQ(ids.size(), 7u);
    if (run == 0) {
      first = ids;
    } else {
      EXPECT_EQ(ids, first);
    }
  }
}

TEST_F(ChestDrawTest, TheFirstSilverChestAfterTheOfferHoldsTheHarpoonSpearHoweverItIsOpened) {
  nlohmann::json record = Equipped(0);
  // The shared record has this offer used up, so it is switched on again here.
  record["FirstTimeOpenChest"] = true;
  Boot(record);
  for (ChestEntry entry : {ChestEntry::SilverFree, ChestEntry::Silver}) {
    // The draw clears the flag, so it is set again for the second way of opening.
    store()->FirstTimeOpenChest = true;
    ScriptedRandom random;
    random.values = {0.9f, 0.99f};  // an Uncommon roll: the first chest wins over it
    const ChestOpening opening = Draw(entry, random);
    EXPECT_EQ(ItemOf(opening, 0).ID, ChestDraw::kFirstChestItem);
    EXPECT_FALSE(store()->FirstTimeOpenChest);
  }
  // Only once: the next silver chest draws by its roll.
  ScriptedRandom random;
  random.values = {0.9f, 0.99f};
  EXPECT_EQ(ItemOf(Draw(ChestEntry::Silver, random), 0).Rarity, Rarity::Uncommon);
}

TEST_F(ChestDrawTest, AnEmptySlotIsFilledFirstWhateverTheRoll) {
  nlohmann::json record = Equipped(3);
  record["Equipped"] = {0, 1, -1, 3};  // no armour worn: this is chest number 4
  Boot(record);
  // Several seeds, because the roll is scripted but the choice of the item is not: whichever
  // armour is picked must satisfy the checks.
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    ScriptedRandom random(seed);
    random.values = {0.9f, 0.95f};  // the roll says Rare
    const ChestOpening opening = Draw(ChestEntry::Gold, random);
    // 0.95 is a Rare roll for a golden chest. The empty armour slot overrides both the category
    // and the rarity, giving Uncommon armour.
    EXPECT_EQ(ItemOf(opening, 0).Category, Category::Armor) << seed;
    EXPECT_EQ(ItemOf(opening, 0).Rarity, Rarity::Uncommon) << seed;
    // Each draw raises the count; putting it back makes every seed draw chest number 4. The slot
    // stays empty because a drawn item is not put on.
    store()->OpenChestCount = 3;
  }
}

TEST_F(ChestDrawTest, AnItemOwnedTwiceGetsItsThirdCopy) {
  nlohmann::json record = Equipped(6);
  // The second live copy of eq22. The shield added next is marked as removed, so eq22 is the only
  // item owned exactly twice.
  record["Inventory"].push_back(Item("eq22", 3, 0, 4));
  record["Inventory"].push_back(Item("eq8", 1, 0, 5, false, true));  // removed: does not count
  Boot(record);
  ScriptedRandom random;
  random.values = {0.9f, 0.99f};
  const ChestOpening opening = Draw(ChestEntry::Silver, random);  // chest number 7
  EXPECT_EQ(opening.chestNumber, 7);
  // The roll of 0.99 would give an Uncommon item, so a Common eq22 can only come from the
  // third-copy help.
  EXPECT_EQ(ItemOf(opening, 0).ID, "eq22");
  EXPECT_EQ(store()->GetItemCount("eq22", Rarity::Common), 3);
}

TEST_F(ChestDrawTest, ThenAStrongerItemThanOneWorn) {
  Boot(Equipped(5));
  std::set<std::string> drawn;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    // Reset before each draw, so all twelve are chest number 6 and none runs past the tenth, where
    // the help ends.
    store()->OpenChestCount = 5;
    ScriptedRandom random(seed);
    random.values = {0.9f, 0.99f};
    drawn.insert(ItemOf(Draw(ChestEntry::Silver, random), 0).ID);
  }
  // The weakest item of the worn one's category that beats it, whichever was compared.
  for (const std::string& id : drawn) EXPECT_TRUE(id == "eq3" || id == "eq10" || id == "eq17" || id == "eq23") << id;
}

TEST_F(ChestDrawTest, ABetterItemOutOfTheChestsReachLeavesTheRarityPool) {
  nlohmann::json record = Record();
  // The next chest is number 3, early enough for help, so it is the reach of the silver chest and
  // not the count that rules the help out.
  record["OpenChestCount"] = 2;
  // Worn: Special helmet, shield and armour (out of a silver chest's help) and the
  // strongest Uncommon spear, whose better item is the Special Zeus Spear.
  record["Inventory"] = {Item("eq5", 0, 2, 0, true), Item("eq12", 1, 2, 1, true), Item("eq19", 2, 2, 2, true),
                         Item("eq32", 3, 1, 3, true)};
  record["Equipped"] = {0, 1, 2, 3};
  Boot(record);
  // The search is first run on the spear alone, to establish that a stronger item does exist
  // before the draw is seen to pass it over.
  std::vector<ItemInventory> worn = {store()->Inventory[3]};
  const auto better = ChestDraw::GetBetterItem(worn, GamePlayResource::Instance()->DataItemInventory);
  ASSERT_TRUE(better);
  EXPECT_EQ(better->front()->ID, "eq26");
  ScriptedRandom random;
  random.values = {0.9f, 0.1f};  // the roll says Common
  // Special is not among a silver chest's rarities, so no help applies and the roll decides: 0.1
  // is below 0.7, hence Common.
  EXPECT_EQ(ItemOf(Draw(ChestEntry::Silver, random), 0).Rarity, Rarity::Common);
}

TEST_F(ChestDrawTest, TheBetterItemSearch) {
  nlohmann::json record = Record();
  // The IIDs match the positions in the list, so the index given to the search below picks the
  // item directly: a weak spear, a weak helmet, the strongest spear and a Rare shield.
  record["Inventory"] = {Item("eq22", 3, 0, 0), Item("eq1", 0, 0, 1), Item("eq36", 3, 3, 2), Item("eq13", 1, 3, 3)};
  Boot(record);
  const DataItemInventory& catalogue = GamePlayResource::Instance()->DataItemInventory;
  // Reports the first candidate's ID, or "nothing" when the search has no result, so both outcomes
  // can be compared as text.
  const auto better = [&](size_t iid) -> std::string {
    std::vector<ItemInventory> worn = {store()->Inventory[iid]};
    const auto found = ChestDraw::GetBetterItem(worn, catalogue);
    return found ? found->front()->ID : "nothing";
  };
  EXPECT_EQ(better(0), "eq23") << "the weakest spear stronger than 100";
  EXPECT_EQ(better(1), "eq3") << "a helmet of equal defence does not beat it";
  EXPECT_EQ(better(2), "nothing") << "no spear beats the strongest, and there is no SuperRare one";
  EXPECT_EQ(better(3), "nothing");
  // With nothing worn there is nothing to beat, and the search returns no result instead of
  // offering just any item.
  std::vector<ItemInventory> none;
  EXPECT_FALSE(ChestDraw::GetBetterItem(none, catalogue));
}

TEST_F(ChestDrawTest, ChestElevenGetsNoHelp) {
  // Ten opened makes this number 11, the first past the help. The armour slot is empty as in the
  // test of chest 4, yet the 0.95 roll now stands and gives a Rare.
  nlohmann::json record = Equipped(10);
  record["Equipped"] = {0, 1, -1, 3};
  Boot(record);
  ScriptedRandom random;
  random.values = {0.9f, 0.95f};
  const ChestOpening opening = Draw(ChestEntry::Gold, random);
  EXPECT_EQ(opening.chestNumber, 11);
  EXPECT_EQ(ItemOf(opening, 0).Rarity, Rarity::Rare);
}

TEST_F(ChestDrawTest, FiveGoldenChestsGetNoHelpAndTheirSecondCardIsRare) {
  nlohmann::json record = Equipped(0);
  // No chests opened and all slots empty is the state in which a single chest would be helped, so
  // the rarities below show that the fivefold chest skips the help.
  record["Equipped"] = {-1, -1, -1, -1};
  Boot(record);
  for (uint64_t seed = 1; seed <= 4; ++seed) {
    ScriptedRandom random(seed);
    // Pieces, then the unused rarity roll, then each card but the second: Uncommon,
    // Special, Rare, Special.
    random.values = {0.2f, 0.5f, 0.1f, 0.5f, 0.9f, 0.79f};
    const ChestOpening opening = Draw(ChestEntry::GoldX5, random);
    ASSERT_EQ(opening.items.size(), 5u);
    // Against the bounds 0.4 and 0.8, the card rolls 0.1, 0.5, 0.9 and 0.79 give Uncommon,
    // Special, Rare and Special. The fixed Rare in second place consumes no roll, so the scripted
    // values after it do not shift.
    const Rarity expected[] = {Rarity::Uncommon, Rarity::Rare, Rarity::Special, Rarity::Rare, Rarity::Special};
    for (size_t card = 0; card < 5; ++card) EXPECT_EQ(ItemOf(opening, card).Rarity, expected[card]) << card;
    EXPECT_TRUE(opening.piecesDue);
    EXPECT_EQ(opening.pieceQty, 125);
  }
}

TEST_F(ChestDrawTest, PiecesAreDueOnlyBelowTheChance) {
  Boot(Equipped(20));
  const int before = store()->Materials[2];
  ScriptedRandom roll;
  roll.values = {1.0f};  // exactly 1 is not below 1.0
  const ChestOpening none = Draw(ChestEntry::GoldX5, roll);
  EXPECT_FALSE(none.piecesDue);
  EXPECT_EQ(none.animation, "openx5_no");
  EXPECT_EQ(store()->Materials[2], before);

  ScriptedRandom due;
  // Just below the silver chance of 0.3, so pieces are due and 5 are added to the chosen kind. The
  // roll of exactly 0.3 further down gets none.
  due.values = {0.29f};
  due.ranges = {2};  // armour pieces
  const ChestOpening some = Draw(ChestEntry::Silver, due);
  EXPECT_TRUE(some.piecesDue);
  EXPECT_EQ(some.animation, "open");
  EXPECT_EQ(some.pieceKind, 2);
  EXPECT_EQ(store()->Materials[2], before + 5);
  ScriptedRandom missed;
  missed.values = {0.3f};
  EXPECT_FALSE(Draw(ChestEntry::Silver, missed).piecesDue);
}

}  // namespace
