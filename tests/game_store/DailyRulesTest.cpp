// The daily events' rules on their own: the market's prices and offers, the daily reward's
// days, chests and cycle, and the quests' rewards and row order.
#include <gtest/gtest.h>

#include "store/DailyQuestRules.h"
#include "store/DailyRewardRules.h"
#include "store/MarketOffers.h"
#include "tests/game_store/ShopFixture.h"

namespace {
// Calls the rule functions directly with small inputs and compares what they return, so no game is
// booted and no state passes from one test to the next. A small catalogue built by hand replaces
// the real one, with items picked so that the expected draw is known in advance. Where a rule
// draws at random, a ScriptedRandom hands it prepared numbers from two queues, one for ranges and
// one for fractions. The numbers must stand in the order in which the rule asks for them, so a
// rule that draws in another order gets another result.
ItemInventoryBase Def(const char* id, Category category, Rarity rarity, int defense, float damage = 0) {
  ItemInventoryBase def;
  def.ID = id;
  def.Category = category;
  def.Rarity = rarity;
  def.BaseDefense = defense;
  def.BaseDamage = damage;
  return def;
}

// The gaps and ties matter to the tests: u1 and u2 are equal at 320 defence, s1 is the only
// Special and r1 the only Rare item, and there is no armour or weapon at all. An added item can
// change which one a test expects.
DataItemInventory Catalogue() {
  DataItemInventory catalogue;
  catalogue.ItemInventories = std::vector<ItemInventoryBase>{
      Def("c1", Category::Shield, Rarity::Common, 100), Def("u1", Category::Shield, Rarity::Uncommon, 320),
      Def("u2", Category::Shield, Rarity::Uncommon, 320), Def("s1", Category::Shield, Rarity::Special, 740),
      Def("x1", Category::Shield, Rarity::SuperRare, 5000), Def("r1", Category::Helmet, Rarity::Rare, 900)};
  return catalogue;
}

TEST(MarketOffersTest, PricesByRarityAndSlotAndNoneOutsideTheTable) {
  // The price depends on both rarity and slot: a Rare helmet costs 500 but a Rare weapon 600. For
  // Common and SuperRare the result tests false, which a caller has to read as "not for sale".
  EXPECT_EQ(MarketOffers::EquipPrice(Rarity::Uncommon, Category::Weapon), 80);
  EXPECT_EQ(MarketOffers::EquipPrice(Rarity::Special, Category::Shield), 250);
  EXPECT_EQ(MarketOffers::EquipPrice(Rarity::Rare, Category::Helmet), 500);
  EXPECT_EQ(MarketOffers::EquipPrice(Rarity::Rare, Category::Weapon), 600);
  EXPECT_FALSE(MarketOffers::EquipPrice(Rarity::Common, Category::Helmet));
  EXPECT_FALSE(MarketOffers::EquipPrice(Rarity::SuperRare, Category::Armor));
}

TEST(MarketOffersTest, NothingWornOffersTheWeakestPricedItemKeepingCatalogueOrderOnATie) {
  const DataItemInventory catalogue = Catalogue();
  // With nothing worn, c1 is the weakest shield at 100 defence, but it has no price and is passed
  // over. That leaves u1 and u2 tied at 320, and the earlier one in the catalogue wins.
  const ItemInventoryBase* shield = MarketOffers::Offer(Category::Shield, nullptr, 0, catalogue);
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->ID, "u1") << "not the Common one, and the first of two equals";
  EXPECT_EQ(MarketOffers::Offer(Category::Armor, nullptr, 0, catalogue), nullptr) << "no armour at all";
}

TEST(MarketOffersTest, TheEquipmentSectionGivesWayToASectionNotShownYet) {
  ScriptedRandom random;
  for (int pick = 0; pick < 3; ++pick) {
    std::vector<int> shown{4, 2};
    // The scripted number is an index into the sections not shown yet, here {0, 1, 3}; section 4,
    // the one being replaced, is not a candidate either. With pick 2 the draw is 3, and the list
    // goes from {4, 2} to {2, 3}: the kept section moves up and the new one joins the end.
    random.ranges = {pick};
    const int drawn = MarketOffers::ReplaceEquipmentSection(shown, random);
    const std::vector<int> others{0, 1, 3};
    EXPECT_EQ(drawn, others[static_cast<size_t>(pick)]);
    EXPECT_EQ(shown, (std::vector<int>{2, drawn}));
  }
}

TEST(DailyRewardRulesTest, TheCycleWrapsAfterDayThirtyAndADamagedCountReadsAsDayOne) {
  // Days count from 0, so the thirtieth day is 29 and its successor is 0. ValidDay lets 29 through
  // and turns 30 or -3 into 0.
  EXPECT_EQ(DailyRewardRules::NextDay(0), 1);
  EXPECT_EQ(DailyRewardRules::NextDay(28), 29);
  EXPECT_EQ(DailyRewardRules::NextDay(29), 0);
  EXPECT_EQ(DailyRewardRules::ValidDay(29), 29);
  EXPECT_EQ(DailyRewardRules::ValidDay(30), 0);
  EXPECT_EQ(DailyRewardRules::ValidDay(-3), 0);
}

TEST(DailyRewardRulesTest, AChestsRarityFollowsItsDrawAndItsPiecesComeBelowOne) {
  const DataItemInventory catalogue = Catalogue();
  struct Case {
    float chance, rarity;
    int pieces;
    const char* item;
  };
  // The rarity draws sit on both sides of each border: 0.49 gives the Uncommon u1, 0.5 and 0.79
  // the Special s1, 0.8 the Rare r1. The piece chance works the same way: 0.99 still brings 25
  // pieces, 1 brings none.
  for (const Case& c : {Case{0.3f, 0.49f, 25, "u1"}, Case{0.f, 0.5f, 25, "s1"}, Case{0.99f, 0.79f, 25, "s1"},
                        Case{1.f, 0.8f, 0, "r1"}}) {
    ScriptedRandom random;
    random.ranges = {2, 0};  // the piece kind (armour), then the first item of the rarity
    random.values = {c.chance, c.rarity};
    DailyRewardRules::Claim claim;
    DailyRewardRules::OpenChest(claim, catalogue, random);
    EXPECT_EQ(claim.reward.Pieces(Category::Armor), c.pieces) << c.rarity;
    EXPECT_EQ(claim.reward.items, (std::vector<std::string>{c.item})) << c.rarity;
    EXPECT_EQ(claim.chests, 1);
  }
}

TEST(DailyRewardRulesTest, EachKindOfDayPaysItsOwnAndADoubledClaimPaysTwice) {
  const DataItemInventory catalogue = Catalogue();
  ScriptedRandom random;
  // Only one range is scripted, and the random material claim must be the one to take it; a draw
  // made for gold or gems would use it up earlier. Later draws come from the seeded stream, so the
  // checks after it hold whatever is drawn: s1 is the only Special item.
  random.ranges = {1};
  const auto claim = [&](DailyRewardType type, int qty, bool doubled) {
    return DailyRewardRules::Prepare(DailyRewardItem{qty, type}, doubled, catalogue, random);
  };
  EXPECT_EQ(claim(DailyRewardType::Gold, 500, true).reward.gold, 1000);
  EXPECT_EQ(claim(DailyRewardType::Gem, 5, false).reward.gem, 5);
  EXPECT_EQ(claim(DailyRewardType::MaterialRandom, 10, false).reward.Pieces(Category::Shield), 10) << "kind drawn 1";
  EXPECT_EQ(claim(DailyRewardType::MaterialWeapon, 7, true).reward.Pieces(Category::Weapon), 14);
  EXPECT_EQ(claim(DailyRewardType::SpecialRandom, 2, false).reward.items, (std::vector<std::string>{"s1", "s1"}));
  // Doubling a chest opens two, each with an item and 25 pieces. The kinds of the pieces are not
  // scripted, so the test adds up all kinds: 2 x 25 = 50.
  const DailyRewardRules::Claim chests = claim(DailyRewardType::GoldChest, 1, true);
  EXPECT_EQ(chests.chests, 2);
  EXPECT_EQ(chests.reward.items.size(), 2u);
  int pieces = 0;
  for (int p : chests.reward.pieces) pieces += p;
  EXPECT_EQ(pieces, 50);
}

TEST(DailyQuestRulesTest, CoinsAndSingleKindPiecesGrowWithProgressGemsAndRandomPiecesDoNot) {
  struct Case {
    DailyQuestPriceType type;
    int shown;
  };
  // With 4 and 1 as progress, a base of 50 becomes 400 for the growing kinds and stays 50 for gems
  // and random pieces. The type is printed as a number on failure to tell which case broke.
  for (const Case& c : {Case{DailyQuestPriceType::Gold, 400}, Case{DailyQuestPriceType::Material_Armor, 400},
                        Case{DailyQuestPriceType::Material_Condition, 400}, Case{DailyQuestPriceType::Gem, 50},
                        Case{DailyQuestPriceType::Material, 50}}) {
    DailyQuest quest;
    quest.PT = c.type;
    quest.P = 50;
    EXPECT_EQ(DailyQuestRules::Price(quest, 4, 1), c.shown) << static_cast<int>(c.type);
  }
}

TEST(DailyQuestRulesTest, AClaimGrantsItsKindAndRandomPiecesGoToTheKindDrawn) {
  // The last argument is the piece kind drawn, which counts only for the two random types: 3 leads
  // to weapon pieces and 1 to shield pieces. Helmet pieces stay helmet pieces even with a 3.
  EXPECT_EQ(DailyQuestRules::ClaimGrant(DailyQuestPriceType::Gold, 200, 0).gold, 200);
  EXPECT_EQ(DailyQuestRules::ClaimGrant(DailyQuestPriceType::Gem, 2, 0).gem, 2);
  EXPECT_EQ(DailyQuestRules::ClaimGrant(DailyQuestPriceType::Material_Helmet, 8, 3).Pieces(Category::Helmet), 8);
  EXPECT_EQ(DailyQuestRules::ClaimGrant(DailyQuestPriceType::Material, 5, 3).Pieces(Category::Weapon), 5);
  EXPECT_EQ(DailyQuestRules::ClaimGrant(DailyQuestPriceType::Material_Condition, 5, 1).Pieces(Category::Shield), 5);
}

TEST(DailyQuestRulesTest, RowsGoDoneDoingClaimedKeepingListOrderWithinAState) {
  std::vector<DailyQuestPlayerData> quests(5);
  const DailyQuestState states[] = {DailyQuestState::Claimed, DailyQuestState::Doing, DailyQuestState::Done,
                                    DailyQuestState::Doing, DailyQuestState::Done};
  // RowOrder returns positions in this list, not the quests themselves. Done stands at 2 and 4,
  // Doing at 1 and 3, Claimed at 0, hence {2, 4, 1, 3, 0}.
  for (size_t i = 0; i < quests.size(); ++i) quests[i].State = states[i];
  EXPECT_EQ(DailyQuestRules::RowOrder(quests), (std::vector<int>{2, 4, 1, 3, 0}));
}
}  // namespace
