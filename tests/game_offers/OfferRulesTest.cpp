// The offers' rules on their own: the boost tiers and their item sets, the lucky wheel's
// draw, price and spin plan, the piggy bank's thresholds.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "data/Constants.h"
#include "state/PlayerData.h"
#include "store/BoostPacks.h"
#include "store/LuckySpin.h"
#include "store/PiggyBank.h"
#include "tests/game_store/ShopFixture.h"

namespace {

// Tests the offer rules as plain functions on hand-built data, without booting the menu. Small
// builders make item definitions, a catalogue and owned items; the tests pass these with a player
// or bank record to the rules and check the results and the changes to the record. Random choices
// come from a scripted source, so spins can be forced to chosen values. Most expected numbers sit
// right at a threshold, where an off-by-one would show.
ItemInventoryBase Def(const std::string& id, Category category, Rarity rarity) {
  ItemInventoryBase def;
  def.ID = id;
  def.Name = id;
  def.Category = category;
  def.Rarity = rarity;
  return def;
}

// Two items of each category at Uncommon and at Rare, one Special of each.
DataItemInventory Catalogue() {
  DataItemInventory catalogue;
  // The list is optional and has to be created before anything can be pushed into it.
  catalogue.ItemInventories.emplace();
  const std::pair<Category, const char*> kinds[] = {
      {Category::Weapon, "wp"}, {Category::Shield, "sh"}, {Category::Helmet, "hm"}, {Category::Armor, "ar"}};
  for (const auto& [category, name] : kinds) {
    // IDs join kind, rarity tag and index, such as "wpu0" and "wpr1". With the Special "wps" that
    // makes five items a category and twenty in all; there is no Common or SuperRare item to draw.
    for (const auto& [rarity, tag] : {std::pair{Rarity::Uncommon, "u"}, std::pair{Rarity::Rare, "r"}})
      for (int i = 0; i < 2; ++i)
        catalogue.ItemInventories->push_back(Def(std::string(name) + tag + std::to_string(i), category, rarity));
    catalogue.ItemInventories->push_back(Def(std::string(name) + "s", category, Rarity::Special));
  }
  return catalogue;
}

// Sets just the two fields the target rarity is judged by; a removed item stays in the list but
// should not count.
ItemInventory Owned(Rarity rarity, bool removed = false) {
  ItemInventory item;
  item.Rarity = rarity;
  item.Removed = removed;
  return item;
}

}  // namespace

// The starter offer grows with the checkpoint: 100 gems at 9, 200 from 10 to 15, 300 from 16. The
// row with the expert pack granted but not the starter still yields Starter, so the tiers are
// taken in order. With all three granted the offer stays at Hero.
TEST(BoostTiers, TheDueTierAndWhatItHolds) {
  const struct {
    bool starter, expert, hero;
    int checkpoint;
    BoostTier tier;
    int gems, pieces;
    const char* title;
    const char* product;
  } cases[] = {
      {false, false, false, 9, BoostTier::Starter, 100, 20, "STARTER BOOST!!", "boost_starter"},
      {false, false, false, 10, BoostTier::Starter, 200, 50, "STARTER BOOST!!", "boost_starter"},
      {false, false, false, 15, BoostTier::Starter, 200, 50, "STARTER BOOST!!", "boost_starter"},
      {false, false, false, 16, BoostTier::Starter, 300, 100, "STARTER BOOST!!", "boost_starter"},
      {false, true, false, 16, BoostTier::Starter, 300, 100, "STARTER BOOST!!", "boost_starter"},
      {true, false, false, 3, BoostTier::Expert, 400, 20, "EXPERT BOOST!!", "boost_expert"},
      {true, true, false, 30, BoostTier::Hero, 500, 50, "HERO BOOST!!", "boost_hero"},
      {true, true, true, 30, BoostTier::Hero, 500, 50, "HERO BOOST!!", "boost_hero"},
  };
  for (const auto& c : cases) {
    PlayerData player;
    player.StarterPackGranted = c.starter;
    player.ExpertPackGranted = c.expert;
    player.HeroPackGranted = c.hero;
    player.CheckPoint = c.checkpoint;
    const BoostOffer offer = BoostPacks::Offer(player);
    // Names the failing row in the output, since all rows share the same checks.
    SCOPED_TRACE(c.title + std::string(" at ") + std::to_string(c.checkpoint));
    EXPECT_EQ(offer.tier, c.tier);
    EXPECT_EQ(offer.gems, c.gems);
    EXPECT_EQ(offer.pieces, c.pieces);
    EXPECT_EQ(offer.title, c.title);
    EXPECT_EQ(offer.product, c.product);
  }
}

// Calls the same function three times on one player; each call grants the first tier not yet
// granted. The sale flag, the show flag and the kept item set belong to the starter tier and are
// cleared with it.
TEST(BoostTiers, EachHandOutMarksTheNextTierOnce) {
  PlayerData player;
  player.ShowStarterPack = true;
  player.StarterPackSale = true;
  player.StarterPackCurrentItems = {"wpu0"};
  BoostPacks::MarkGranted(player);
  EXPECT_TRUE(player.StarterPackGranted);
  EXPECT_FALSE(player.StarterPackSale);
  EXPECT_FALSE(player.ShowStarterPack);
  EXPECT_TRUE(player.StarterPackCurrentItems.empty());
  EXPECT_FALSE(player.ExpertPackGranted);
  player.StarterPackSale = true;  // a later sale phase is the expert tier's business no more
  BoostPacks::MarkGranted(player);
  EXPECT_TRUE(player.ExpertPackGranted);
  // The expert hand-out must leave the sale flag as it found it.
  EXPECT_TRUE(player.StarterPackSale);
  EXPECT_FALSE(player.HeroPackGranted);
  BoostPacks::MarkGranted(player);
  EXPECT_TRUE(player.HeroPackGranted);
}

// The target is one step above the best rarity, capped at Rare, so SuperRare also gives Rare. An
// empty inventory counts like one of Common items. In the last row the Rare item is removed, so
// Common is the best and the target is Uncommon.
TEST(BoostTiers, TheSetIsOneAboveTheBestKeptItemAtMostRare) {
  const struct {
    std::vector<ItemInventory> items;
    Rarity target;
  } cases[] = {
      {{}, Rarity::Uncommon},
      {{Owned(Rarity::Common)}, Rarity::Uncommon},
      {{Owned(Rarity::Uncommon), Owned(Rarity::Common)}, Rarity::Special},
      {{Owned(Rarity::Special)}, Rarity::Rare},
      {{Owned(Rarity::SuperRare)}, Rarity::Rare},
      {{Owned(Rarity::Rare, true), Owned(Rarity::Common)}, Rarity::Uncommon},
  };
  for (const auto& c : cases) {
    PlayerData player;
    player.Inventory = c.items;
    EXPECT_EQ(BoostPacks::TargetRarity(player), c.target) << c.items.size() << " items";
  }
}

TEST(BoostTiers, TheSetIsDrawnOnceAndKeptUntilTheBestItemPassesIt) {
  const DataItemInventory catalogue = Catalogue();
  ScriptedRandom random;
  PlayerData player;
  player.Inventory = {Owned(Rarity::Common)};
  const std::vector<const ItemInventoryBase*> first = BoostPacks::ItemSet(player, catalogue, random);
  // An ASSERT, because the loop below indexes four entries.
  ASSERT_EQ(first.size(), 4u);
  const Category order[] = {Category::Weapon, Category::Shield, Category::Helmet, Category::Armor};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(first[i]->Category, order[i]);
    EXPECT_EQ(first[i]->Rarity, Rarity::Uncommon);
    // The drawn IDs are written into the player record in the same order, which is what lets a
    // later call return the same set.
    EXPECT_EQ(player.StarterPackCurrentItems[i], first[i]->ID);
  }
  const std::vector<const ItemInventoryBase*> again = BoostPacks::ItemSet(player, catalogue, random);
  // The vectors hold pointers, so equality means the very same definitions in the catalogue, not
  // merely equal IDs. The catalogue has to outlive these results.
  EXPECT_EQ(again, first);

  // With a Special item the target becomes Rare, and the kept Uncommon set now lies below it and
  // is replaced.
  player.Inventory.push_back(Owned(Rarity::Special));
  const std::vector<const ItemInventoryBase*> rare = BoostPacks::ItemSet(player, catalogue, random);
  ASSERT_EQ(rare.size(), 4u);
  for (const ItemInventoryBase* def : rare) EXPECT_EQ(def->Rarity, Rarity::Rare);

  // A set above the target stays; one naming an item the catalogue lost is drawn anew.
  player.Inventory = {Owned(Rarity::Common)};
  EXPECT_EQ(BoostPacks::ItemSet(player, catalogue, random), rare);
  // Index 2 is the helmet. The target is Uncommon again, so the replacement comes from that rarity
  // although the set it belonged to was Rare.
  player.StarterPackCurrentItems[2] = "gone";
  const std::vector<const ItemInventoryBase*> redrawn = BoostPacks::ItemSet(player, catalogue, random);
  ASSERT_EQ(redrawn.size(), 4u);
  EXPECT_EQ(redrawn[2]->Rarity, Rarity::Uncommon);
  EXPECT_EQ(player.StarterPackCurrentItems[2], redrawn[2]->ID);
}

TEST(LuckyWheelRules, RunningTotalsCountWholeChancesAndTheDrawTakesTheFirstAbove) {
  const std::vector<LuckySpinItem> prizes{{"a", LuckySpinPrizeType::Coin, 1, 10.7f},
                                          {"b", LuckySpinPrizeType::Gem, 1, 0.9f},
                                          {"c", LuckySpinPrizeType::Piece, 1, 30.f},
                                          {"d", LuckySpinPrizeType::Spin, 1, 0.f},
                                          {"e", LuckySpinPrizeType::NoReward, 0, 59.5f}};
  // Each chance is cut to a whole number before it is added: 10, 0, 30, 0 and 59 give 10, 10, 40,
  // 40, 99. Adding first would give 11 at the second slot.
  const std::vector<int> totals = LuckySpin::RunningTotals(prizes, {0, 1, 2, 3, 4});
  EXPECT_EQ(totals, (std::vector<int>{10, 10, 40, 40, 99}));
  // The draw takes the first total strictly above the number. For 10, both totals of 10 fail and
  // 40 wins, which is slot 2; for 9 the first slot already wins.
  EXPECT_EQ(LuckySpin::DrawSlot(totals, 10), 2);
  EXPECT_EQ(LuckySpin::DrawSlot(totals, 9), 0);
  EXPECT_EQ(LuckySpin::DrawSlot(totals, 98), 4);
  std::set<int> drawn;
  // Covers each number below the final total of 99. Slots 1 and 3 repeat the total before them, so
  // no number can reach them first.
  for (int a = 0; a < 99; ++a) drawn.insert(LuckySpin::DrawSlot(totals, a));
  EXPECT_EQ(drawn, (std::set<int>{0, 2, 4})) << "slots without weight are never drawn";
  // With no weight at all no total exceeds 0, and the draw falls back to slot 0.
  EXPECT_EQ(LuckySpin::DrawSlot(std::vector<int>{0, 0, 0, 0, 0}, 0), 0);
  // A slot naming no prize weighs nothing.
  EXPECT_EQ(LuckySpin::RunningTotals(prizes, {0, 9, 2, -1, 4}), (std::vector<int>{10, 10, 40, 40, 99}));
}

TEST(LuckyWheelRules, TheGemPriceFallsAGemAMinuteToThree) {
  // The pairs fit whole minutes left plus one, with a floor of three: 299 s is 4 + 1 = 5, 180 s is
  // 3 + 1 = 4, and 59 s would be 1 but costs 3.
  const std::pair<int, int> cases[] = {{300, 6}, {299, 5}, {180, 4}, {179, 3}, {120, 3}, {59, 3}, {0, 3}};
  for (const auto& [seconds, price] : cases) EXPECT_EQ(LuckySpin::GemPrice(seconds), price) << seconds;
}

TEST(LuckyWheelRules, EverySpinStopsOnItsSlotAfterAboutNineTurns) {
  for (int slot = 0; slot < LuckySpin::kSlots; ++slot) {
    // Tries both ends and the middle of the random spread, since a stop near a slot's edge is
    // where a neighbour could be shown by mistake.
    for (float spread : {0.f, 0.5f, 1.f}) {
      ScriptedRandom random;
      random.values = {spread};
      const LuckySpin::Plan plan = LuckySpin::PlanSpin(slot, 100, 10, random);
      SCOPED_TRACE(std::to_string(slot) + " with spread " + std::to_string(spread));
      EXPECT_EQ(LuckySpin::SlotAt(plan.degrees), slot);
      // The lower bound allows half a sector less than nine turns, because a stop may lie on the
      // near side of a slot's middle.
      EXPECT_GT(plan.degrees, 9 * 360.f - LuckySpin::kSectorDegrees / 2);
      EXPECT_LT(plan.degrees, 10 * 360.f);
      EXPECT_NEAR(plan.TurnedAt(plan.Seconds()), plan.degrees, 1e-3f);
      // Measured a millisecond before the end, hence the tolerance around the stop speed of 10.
      EXPECT_NEAR(plan.SpeedAt(plan.Seconds() - 1e-3f), 10.f, 0.2f) << "slows to the stop speed";
      // A steady slowdown of 100 to a speed of 10 over nine turns, 3240 degrees, needs a start of
      // sqrt(10² + 2 · 100 · 3240), about 805, which lies between the two bounds.
      EXPECT_GT(plan.startSpeed, 780.f);
      EXPECT_LT(plan.startSpeed, 860.f);
      // Just before the end the wheel already shows the slot: no jump at the stop.
      EXPECT_EQ(LuckySpin::SlotAt(plan.TurnedAt(plan.Seconds() - 0.05f)), slot);
    }
  }
}

TEST(PiggyBankRules, OpensFromSixHundredAndTheBarIsFullAtAThousand) {
  PiggyBankData bank;
  bank.GemCollected = 599;
  EXPECT_FALSE(PiggyBank::CanBreak(bank));
  PiggyBank::StartCountdownIfDue(bank);
  // A value of -1 means that no countdown runs; at 599 gems the call must leave it so.
  EXPECT_EQ(bank.TimeToRestart, -1);
  bank.GemCollected = 600;
  EXPECT_TRUE(PiggyBank::CanBreak(bank));
  PiggyBank::StartCountdownIfDue(bank);
  EXPECT_EQ(bank.TimeToRestart, Constants::PIGGY_BANK_TIME);
  // Any value other than the idle one is a countdown under way, and calling again must not reset
  // it to the full time.
  bank.TimeToRestart = 5;
  PiggyBank::StartCountdownIfDue(bank);
  EXPECT_EQ(bank.TimeToRestart, 5) << "a running countdown goes on";
  EXPECT_FLOAT_EQ(PiggyBank::Fill(bank), 0.6f);
  // 1250 of 1000 would be 1.25; the bar is capped at full although the balance itself may go
  // higher.
  bank.GemCollected = 1250;
  EXPECT_FLOAT_EQ(PiggyBank::Fill(bank), 1.f);
}
