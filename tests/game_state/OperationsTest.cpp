// Player-state operations: currencies and their reports, stamina, inventory and pieces,
// base stats, difficulty, special packages and the segment.
#include <set>

#include "tests/game_state/StoreFixture.h"

namespace {

// Calls the store's operations one at a time on a store the fixture has already started, and
// checks three results: the store's fields, the texts and flags recorded by FakeScreens, and the
// analytics events. Several names exist both as a setter and as a plain field, and only the setter
// has side effects, so tests write the field to prepare a state and call the setter to test it.
// SegmentTest starts from the bare StoreFixture, because its record must be written before the
// store loads.
class OperationsTest : public StartedStoreFixture {};

TEST_F(OperationsTest, SpendingIsReportedAndEveryChangeRefreshesTheTexts) {
  store->Gold_(1000);
  EXPECT_TRUE(Events("SpendCoin").empty()) << "a rise is no spending";
  EXPECT_EQ(screens->goldText, "1,000");
  // Only the amount of the fall is reported: 1000 - 750 = 250.
  store->Gold_(750);
  ASSERT_EQ(Events("SpendCoin").size(), 1u);
  EXPECT_EQ(Events("SpendCoin")[0]["number"], 250);
  store->Gem_(30);
  store->Gem_(25);
  ASSERT_EQ(Events("SpendGem").size(), 1u);
  EXPECT_EQ(Events("SpendGem")[0]["number"], 5);
  EXPECT_EQ(screens->gemText, "25");
  store->Gold = 5;  // a plain write neither reports nor refreshes
  EXPECT_EQ(screens->goldText, "750");
}

TEST_F(OperationsTest, StaminaSetter) {
  store->Stamina(90);
  EXPECT_EQ(screens->staminaText, "90/100");
  // Falling below 100 with no countdown running starts one at a full minute.
  EXPECT_EQ(store->StaminaTime, 60);
  EXPECT_TRUE(screens->staminaTimeVisible);
  EXPECT_TRUE(screens->staminaAnimVisible) << "spending flashes the icon";
  loop().Seconds(0.55);
  EXPECT_FALSE(screens->staminaAnimVisible) << "hidden half a second later";

  store->StaminaTime = 25;
  store->Stamina(95);
  EXPECT_EQ(store->StaminaTime, 25) << "a running countdown continues";
  store->Stamina(120);
  EXPECT_EQ(store->Stamina(), 120) << "grants may pass 100";
  EXPECT_EQ(screens->staminaText, "120/100");
  EXPECT_FALSE(screens->staminaTimeVisible);
  EXPECT_EQ(store->StaminaTime, 25) << "the loop ends a running countdown";
  const int flashes = screens->staminaAnimShows;
  // The value is clamped to 0, and the fall from 120 still counts as spending, so the icon flashes
  // exactly once more.
  store->Stamina(-5);
  EXPECT_EQ(store->Stamina(), 0);
  EXPECT_EQ(screens->staminaAnimShows, flashes + 1);
}

TEST_F(OperationsTest, ItemsComeOnlyFromTheCatalogue) {
  ItemInventory* item = store->AddItemToInventory("eq1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->Name, "Barbarian Helmet");
  EXPECT_EQ(item->Level, 1);
  EXPECT_EQ(item->IID, 0);
  EXPECT_TRUE(item->New);
  EXPECT_EQ(screens->noti, 1);
  EXPECT_EQ(store->AddItemToInventory("eq7"), nullptr) << "the built-in catalogue has no eq7";
  EXPECT_EQ(store->Inventory.size(), 1u);
  EXPECT_TRUE(Log::CapturedContains("has no item 'eq7'"));

  // The lookup returns a copy of the catalogue entry, with IID -1 because it is not in the
  // inventory. Changing its rarity and level therefore leaves the catalogue as it was.
  ItemInventory evolved = *store->GetItemInventoryByID("eq1");
  EXPECT_EQ(evolved.IID, -1);
  evolved.Rarity = Rarity::Rare;
  evolved.Level = 12;
  ItemInventory* added = store->AddItemToInventory(evolved);
  ASSERT_NE(added, nullptr);
  // Adding keeps the rarity of the given item but sets the level back to 1 and assigns the next
  // IID.
  EXPECT_EQ(added->Rarity, Rarity::Rare);
  EXPECT_EQ(added->Level, 1);
  EXPECT_EQ(added->IID, 1);
  EXPECT_FALSE(store->GetItemInventoryByID("nothing").has_value());

  EXPECT_EQ(store->GetItemCount("eq1", Rarity::Common), 1);
  // A removed item stays in the list and is only left out of the count, so the second item is
  // still found at index 1 below.
  store->Inventory[0].Removed = true;
  EXPECT_EQ(store->GetItemCount("eq1", Rarity::Common), 0);
  store->ClearNewItem();
  EXPECT_FALSE(store->Inventory[1].New);
}

TEST_F(OperationsTest, PiecesAndTheLeastOfThem) {
  store->AddMaterialToInventory(2, 15);
  EXPECT_EQ(store->Materials[2], 15);
  ASSERT_EQ(Events("GetPiece").size(), 1u);
  EXPECT_EQ(Events("GetPiece")[0]["number"], 15);
  // There are four kinds, so index 9 is ignored and the list neither changes nor grows.
  store->AddMaterialToInventory(9, 5);
  EXPECT_EQ(store->Materials, (std::vector<int>{0, 0, 15, 0}));

  store->Materials = {5, 2, 2, 9};
  // Kinds 1 and 2 tie at two pieces, and the lower index is returned.
  EXPECT_EQ(store->GetLeastMaterial(), 1);
  store->Materials = {0, 0, 0, 0};
  std::set<int> seen;
  // With no pieces at all the answer varies, so 200 draws are collected to see all four kinds.
  for (int i = 0; i < 200; ++i) seen.insert(store->GetLeastMaterial());
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(OperationsTest, BaseStatsAndTheHeroesLook) {
  store->Level = 3;
  store->CalculateBaseByLevel();
  EXPECT_EQ(store->HP, 1500.f);
  EXPECT_EQ(store->Damage, 150.f);
  EXPECT_EQ(store->Firerate, 0.f);

  auto& defs = *hub_->DataItemInventory.ItemInventories;
  ItemInventoryBase weapon;
  weapon.ID = "tw";
  weapon.Category = Category::Weapon;
  weapon.BaseDamage = 30.7f;
  // The weapon has to be in the catalogue first, because items are added by looking up their ID
  // there.
  defs.push_back(weapon);
  store->AddItemToInventory("tw");
  // Equipped is indexed by category and holds the item's number in the inventory, here 0 for the
  // first item added.
  store->Equipped[static_cast<int>(Category::Weapon)] = 0;
  // The result is a whole number although 30.7 goes in, and it does not include the Damage of 150
  // computed above.
  EXPECT_EQ(store->GetBaseDamageAfterEquipped(), 80);
  store->AddItemToInventory("eq8");  // a shield, attack 0 in the built-in data
  store->Equipped[static_cast<int>(Category::Shield)] = 1;
  store->EquipItem();
  // Slots with nothing equipped are passed on as "none", so the list keeps its four positions.
  EXPECT_EQ(screens->skin, (std::vector<std::string>{"none", "none", "tw", "eq8"}));
}

TEST_F(OperationsTest, DifficultyIsClampedSilentlyAndReportedInRange) {
  store->Chapter = 0;
  // In this chapter the count is held between -8 and 5. A value outside is stored at the limit
  // without an event; 3 lies inside and is reported as 0.03.
  store->DifficultCount(9);
  EXPECT_EQ(store->_DifficultCount, 5);
  store->DifficultCount(-9);
  EXPECT_EQ(store->_DifficultCount, -8);
  EXPECT_TRUE(Events("LevelOfDifficult").empty());
  store->DifficultCount(3);
  ASSERT_EQ(Events("LevelOfDifficult").size(), 1u);
  EXPECT_EQ(Events("LevelOfDifficult")[0]["level"], 0.03);
  EXPECT_EQ(Events("LevelOfDifficult")[0]["stage"], "1_0");
  EXPECT_EQ(store->DifficultCount(), 3);
  EXPECT_EQ(screens->difficultText, "Difficult: 130%");
}

TEST_F(OperationsTest, LossesAndWinsStepTheCount) {
  store->_DifficultCount = 1;
  // One loss changes nothing. The second lowers the count by two, from 1 to -1, and sets the loss
  // counter back to 0.
  store->DifficultLoseCount(1);
  EXPECT_EQ(store->_DifficultCount, 1);
  store->DifficultLoseCount(2);
  EXPECT_EQ(store->_DifficultCount, -1);
  EXPECT_EQ(store->DifficultLoseCount(), 0);
  // The four wins together raise the count by one, from -1 to 0, and leave the win counter at 0.
  for (int win = 1; win <= 4; ++win) store->DifficultWinCount(win);
  EXPECT_EQ(store->_DifficultCount, 0);
  EXPECT_EQ(store->DifficultWinCount(), 0);
}

TEST_F(OperationsTest, SpecialPackagesAreFourDistinctAscending) {
  // The choice is random, so it is repeated to make a duplicate, an unsorted list or a value
  // outside 0 to 10 likely to show up.
  for (int day = 0; day < 30; ++day) {
    store->RemakeSpecialPackageIDs();
    const auto& ids = store->SpecialPackageIDs;
    ASSERT_EQ(ids.size(), 4u);
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 4u);
    EXPECT_GE(ids.front(), 0);
    EXPECT_LE(ids.back(), 10);
  }
}

// Writes a small record by hand and starts the store on it, so the segment is computed by the real
// load. The fields left out of the record have to take their defaults.
class SegmentTest : public StoreFixture {
 protected:
  // A record saved `daysAgo` days ago by a player of that segment and checkpoint.
  DataManager* LoadSaved(UserPropertyType segment, int checkpoint, double daysAgo) {
    nlohmann::json record;
    record["CheckPoint"] = checkpoint;
    record["UserPropertyType"] = static_cast<int>(segment);
    // Worked out in milliseconds, so half days such as 3.5 are kept exactly.
    const int64_t then = Clock::NowMillis() - static_cast<int64_t>(daysAgo * 86400000.0);
    record["LastOffline"] = Clock::ToLocal(then).ToIso8601(kZoneMinutes);
    StoreRecord(record);
    return StartStore();
  }
};

TEST_F(SegmentTest, TheSegmentIsRecomputedAtEveryLoad) {
  struct Case {
    UserPropertyType loaded;
    int checkpoint;
    double daysAway;
    UserPropertyType expected;
  };
  // Fish turns into ForeverFish after 3.5 days away but not after 2, while Dolphin keeps its
  // segment even after 9. Checkpoints 15 and 16 lead to ForeverFish with no absence, even for a
  // Whale. The third row shows the way back to Fish.
  const Case cases[] = {
      {UserPropertyType::Fish, 4, 3.5, UserPropertyType::ForeverFish},
      {UserPropertyType::Fish, 4, 2.0, UserPropertyType::Fish},
      {UserPropertyType::ForeverFish, 10, 1.0, UserPropertyType::Fish},
      {UserPropertyType::Fish, 15, 0.0, UserPropertyType::ForeverFish},
      {UserPropertyType::Dolphin, 4, 9.0, UserPropertyType::Dolphin},
      {UserPropertyType::Whale, 16, 0.0, UserPropertyType::ForeverFish},
  };
  for (const Case& c : cases) {
    FakeScreens* screens = AddScreens();
    DataManager* store = LoadSaved(c.loaded, c.checkpoint, c.daysAway);
    EXPECT_EQ(store->UserPropertyType, c.expected) << c.checkpoint << " after " << c.daysAway << " days";
    DestroyStore();
    Object::DestroyImmediate(screens->gameObject());
  }
  std::vector<std::string> sent;
  for (const auto& line : AnalyticsLines()) {
    if (line.value("user_property", "") == "paid_user") sent.push_back(line["value"]);
  }
  // Four values for six loads: the two rows whose segment stays the same send nothing.
  EXPECT_EQ(sent, (std::vector<std::string>{"ForeverFish", "Fish", "ForeverFish", "ForeverFish"}));
}

TEST_F(SegmentTest, TheHighestSegmentIsKept) {
  FakeScreens* screens = AddScreens();
  DataManager* store = LoadSaved(UserPropertyType::Fish, 4, 4.0);
  // The record holds only Fish and no highest segment, so the maximum must be taken after the
  // segment is recomputed.
  EXPECT_EQ(store->MaxUserPropertyType, UserPropertyType::ForeverFish);
  EXPECT_EQ(screens->userPropertyText, "ForeverFish");
}

}  // namespace
