/*
 * Starts the player store with no saved record and checks the values a new player gets, what the
 * start shows on the screens, and that the record key appears in the preferences only after an
 * explicit save. The screens are added before the store, so that the stamina text and the outfit
 * have somewhere to go during the start.
 */
#include "tests/game_state/StoreFixture.h"

namespace {

using FreshRecordTest = StoreFixture;

TEST_F(FreshRecordTest, FirstStartGivesTheNewPlayerAndWritesNothingUntilTheFirstSave) {
  FakeScreens* screens = AddScreens();
  DataManager* store = StartStore();
  // Checked right after the start, before any save could create the key.
  EXPECT_FALSE(Preferences::HasKey(Constants::PP_PLAYER_DATA));
  EXPECT_EQ(store->Level, 1);
  EXPECT_EQ(store->CheckPoint, 1);
  EXPECT_EQ(store->Stamina(), 100);
  EXPECT_EQ(store->StaminaTime, -1);
  EXPECT_EQ(store->Equipped, (std::vector<int>{-1, -1, -1, -1}));
  EXPECT_EQ(store->Materials, (std::vector<int>{0, 0, 0, 0}));
  EXPECT_EQ(store->Skills, std::vector<int>(6, 0));
  EXPECT_EQ(store->StageClaimed, (std::vector<int>{-1, -1}));
  EXPECT_TRUE(store->DailyQuests.empty());
  EXPECT_TRUE(store->FirstTime);
  ASSERT_EQ(store->SpecialPackageIDs.size(), 4u);
  EXPECT_TRUE(std::is_sorted(store->SpecialPackageIDs.begin(), store->SpecialPackageIDs.end()));
  EXPECT_EQ(store->ListBMShow.size(), 2u);
  EXPECT_EQ(store->ListLSItem.size(), 5u);
  ASSERT_EQ(store->ChapterStars.size(), 1u);
  EXPECT_EQ(store->ChapterStars[0].CheckpointStars, std::vector<int>(20, 0));
  EXPECT_EQ(store->LastOnlineDay, DefaultStart().DayOfYear());
  EXPECT_EQ(store->HP, 500.f);
  EXPECT_EQ(store->Damage, 50.f);
  EXPECT_EQ(screens->staminaText, "100/100");
  // The four -1 slots of Equipped dress the hero in four "none" parts.
  EXPECT_EQ(screens->skin, (std::vector<std::string>{"none", "none", "none", "none"}));
  EXPECT_TRUE(screens->gotHat);
  EXPECT_FALSE(screens->isBow);

  SaveNow();
  EXPECT_TRUE(Preferences::HasKey(Constants::PP_PLAYER_DATA));
}

}  // namespace
