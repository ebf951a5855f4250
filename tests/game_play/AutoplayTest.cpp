// The bot plays the real game, headless on virtual time, from a fresh data folder: taps,
// drags, holds and releases through the pointer like a person.
#include <gtest/gtest.h>

#include "data/enums/Category.h"
#include "data/enums/Rarity.h"
#include "equipment/ItemInventory.h"
#include "state/DataManager.h"
#include "tests/support/GameHarness.h"

namespace {
GameHarness::Options InFolder(const std::string& dataDir, bool autoplay) {
  GameHarness::Options o;
  o.autoplay = autoplay;
  o.dataDir = dataDir;
  return o;
}

int StarsOf(int checkpoint) {
  const DataManager* store = DataManager::Existing();
  return store->ChapterStars.at(0).CheckpointStars.at(static_cast<size_t>(checkpoint - 1));
}

int Frontier() {
  const DataManager* store = DataManager::Existing();
  return store != nullptr && store->IsLoaded() ? store->CheckPoint : 0;
}

// Strong gear of every category, worn from the first frame the record is there.
void GiveGear(GameHarness& game) {
  ASSERT_TRUE(game.WaitUntil([] { return Frontier() > 0; }, 10));
  DataManager* store = DataManager::Existing();
  store->Inventory = {ItemInventory("eq28", "Trident Spear", Rarity::SuperRare, Category::Weapon, 20, 0),
                      ItemInventory("eq20", "Tyrant Armor", Rarity::SuperRare, Category::Armor, 20, 1),
                      ItemInventory("eq6", "Hunter Hood Helmet", Rarity::SuperRare, Category::Helmet, 20, 2),
                      ItemInventory("eq13", "Mongolian Shield", Rarity::SuperRare, Category::Shield, 20, 3)};
  store->Equipped.assign(kCategoryCount, -1);
  store->Equipped[static_cast<size_t>(Category::Weapon)] = 0;
  store->Equipped[static_cast<size_t>(Category::Armor)] = 1;
  store->Equipped[static_cast<size_t>(Category::Helmet)] = 2;
  store->Equipped[static_cast<size_t>(Category::Shield)] = 3;
  store->Save();
}
}  // namespace

TEST(AutoplayTest, WinsTheFirstCheckpointFromAFreshRecordWithStarsAndUnlocksTheNext) {
  std::string dir;
  {
    GameHarness game(InFolder({}, true));
    ASSERT_TRUE(game.booted()) << game.bootError();
    dir = game.dataDir();
    ASSERT_TRUE(game.WaitUntil([] { return Frontier() >= 2; }, 240)) << "frontier " << Frontier();
    game.Quit();
  }
  // What was won is in the saved record: a new start opens on checkpoint 2.
  GameHarness again(InFolder(dir, false));
  ASSERT_TRUE(again.WaitUntil([] { return Frontier() > 0; }, 10));
  EXPECT_EQ(Frontier(), 2);
  EXPECT_GE(StarsOf(1), 1);
}

// Checkpoint 5 ends with its miniboss, felled by hits on his head.
TEST(AutoplayTest, ClearsTheFirstFiveCheckpointsAndTheirMinibossInStrongGear) {
  GameHarness game(InFolder({}, true));
  ASSERT_TRUE(game.booted()) << game.bootError();
  GiveGear(game);
  ASSERT_TRUE(game.WaitUntil([] { return Frontier() >= 6; }, 1200)) << "frontier " << Frontier();
  for (int checkpoint = 1; checkpoint <= 5; ++checkpoint) EXPECT_GE(StarsOf(checkpoint), 1) << checkpoint;
}

