// The one-second loop on real time: it runs while the game is paused (time scale 0).
#include "tests/game_state/StoreFixture.h"

namespace {

using TimerLoopTest = StoreFixture;

TEST_F(TimerLoopTest, CountdownsGoOnAtTimeScaleZero) {
  FakeScreens* screens = AddScreens();
  DataManager* store = StartStore();
  store->SilverChestTime(10);
  store->GoldenChestTime(2);
  store->FreeGoldTime(0);
  store->ShowAdTime = 5;
  store->LuckySpinTime = 1;
  store->PiggyBankData.TimeToRestart = 1;
  // With the scale at 0, scaled game time stands still, so the steps below can come only from real
  // time.
  Time::SetTimeScale(0);
  // The extra 0.02 carries the wait just past the third step, so 10 becomes 7 and not 8.
  loop().Seconds(3.02);
  EXPECT_EQ(store->SilverChestTime(), 7);
  EXPECT_EQ(Preferences::GetInt(Constants::PP_SILVER_CHEST_TIME, 0), 7);
  EXPECT_EQ(store->GoldenChestTime(), 0) << "lowered only while above 0";
  EXPECT_EQ(store->FreeGoldTime(), 0);
  EXPECT_EQ(store->ShowAdTime, 2);
  EXPECT_EQ(store->LuckySpinTime, 0);
  // The steps are 1 to 0, 0 to -1, and then -1 stays as it is.
  EXPECT_EQ(store->PiggyBankData.TimeToRestart, -1) << "0 for one second, then -1";
  EXPECT_GE(screens->tooltipChecks, 1) << "a ready chest asks for the shop hint";
}

TEST_F(TimerLoopTest, TheLoopKeepsPaceWithTheClock) {
  DataManager* store = StartStore();
  store->SilverChestTime(10000);
  Time::SetTimeScale(0);
  loop().Seconds(600);
  // 10000 less 600 steps is 9400. If each wait began anew at the frame that ended the last one,
  // the leftover parts of frames would add up over 600 seconds and leave the value too high.
  EXPECT_NEAR(store->SilverChestTime(), 9400, 1) << "one step per real second, not one per second and a frame";
}

TEST_F(TimerLoopTest, AStallOutsideTheBackgroundIsNotReplayedSecondBySecond) {
  DataManager* store = StartStore();
  store->SilverChestTime(10000);
  loop().Seconds(5);
  // Read here instead of assuming 9995, so the phase in which the loop started does not matter.
  const int before = store->SilverChestTime();
  loop().Frame(3600);  // the process stood still for an hour without going to the background
  loop().Seconds(10);
  EXPECT_NEAR(store->SilverChestTime(), before - 11, 1) << "one step for the stall, then one a second";
}

TEST_F(TimerLoopTest, StaminaCountdownShowsItsSecondsAndGivesAPointAtZero) {
  FakeScreens* screens = AddScreens();
  DataManager* store = StartStore();
  store->Stamina(90);
  // Setting stamina below the full 100 starts the countdown for the next point at 60 seconds.
  EXPECT_EQ(store->StaminaTime, 60);
  loop().Seconds(1.02);
  EXPECT_EQ(screens->staminaTimeText, "00:59");
  // Steps from 11 and from 10 land on either side of the two-digit limit, so both the plain 10 and
  // the zero-padded 09 are seen.
  store->StaminaTime = 11;
  loop().Seconds(1.0);
  EXPECT_EQ(screens->staminaTimeText, "00:10");
  store->StaminaTime = 10;
  loop().Seconds(1.0);
  EXPECT_EQ(screens->staminaTimeText, "00:09");
  store->StaminaTime = 1;
  loop().Seconds(1.0);
  EXPECT_EQ(store->Stamina(), 91);
  EXPECT_EQ(store->StaminaTime, 60) << "the next point starts counting";
  EXPECT_EQ(screens->staminaText, "91/100");

  // The field is written directly, not through the setter used above, and the countdown is then
  // set by hand: one point short of full with one second left.
  store->Stamina_ = 99;
  store->StaminaTime = 1;
  loop().Seconds(1.0);
  EXPECT_EQ(store->Stamina(), 100);
  // At the full 100 no further point is due, so the countdown rests at -1 and its text is hidden,
  // unlike the restart at 60 after reaching 91.
  EXPECT_EQ(store->StaminaTime, -1);
  EXPECT_FALSE(screens->staminaTimeVisible);
}

TEST_F(TimerLoopTest, AStoredStaminaCountdownOfZeroEndsLikeOneThatJustReachedZero) {
  struct Case {
    int stamina;
    int staminaAfter;
    int countdownAfter;
  };
  // The rows are well below full, one short of it, full, and above it. The last shows that a
  // surplus such as 150 is neither raised nor cut to 100.
  for (const Case c : {Case{40, 41, 60}, Case{99, 100, -1}, Case{100, 100, -1}, Case{150, 150, -1}}) {
    SCOPED_TRACE(c.stamina);
    // Each row starts from empty preferences, with the previous row's store gone first.
    DestroyStore();
    Preferences::DeleteAll();
    StartStore();
    // This first store only supplies a complete record to edit. Two fields are changed below and
    // the rest stays as saved.
    SaveNow();
    nlohmann::json record = StoredRecord();
    DestroyStore();
    record["Stamina_"] = c.stamina;
    record["StaminaTime"] = 0;
    StoreRecord(record);
    DataManager* store = StartStore();
    EXPECT_EQ(store->StaminaTime, 0) << "copied as stored";
    loop().Seconds(1.02);
    EXPECT_EQ(store->Stamina(), c.staminaAfter);
    EXPECT_EQ(store->StaminaTime, c.countdownAfter);
    if (c.countdownAfter > 0) {
      // Only the row of 40 gets here: it stands at 41 with 60 seconds to go, and a full minute
      // later at 42.
      loop().Seconds(60);
      EXPECT_EQ(store->Stamina(), c.staminaAfter + 1) << "stamina keeps coming back";
    }
  }
}

TEST_F(TimerLoopTest, FreePiecesRestartWithoutAVideoAndCallTheButtonWithOne) {
  FakeScreens* screens = AddScreens();
  DataManager* store = StartStore();
  // Needed for the restart below: while this flag is set, an ended countdown stays at 0, as the
  // end of the test shows.
  store->FirstTime = false;
  store->FreePieceTime(1);
  loop().Seconds(1.02);
  EXPECT_EQ(store->FreePieceTime(), 180) << "no video ready: the countdown starts again";
  EXPECT_EQ(screens->freeMaterialOn, 0);

  screens->adReady = true;
  store->FreePieceTime(1);
  // The first second brings the countdown to 0 and plays the button once; the next finds it still
  // at 0 and plays it again, which makes 2.
  loop().Seconds(2.0);
  EXPECT_EQ(store->FreePieceTime(), 0);
  EXPECT_EQ(screens->freeMaterialOn, 2) << "played every second until the button shows";
  screens->freeMaterialShown = true;
  loop().Seconds(1.0);
  EXPECT_EQ(screens->freeMaterialOn, 2);

  // No video and a countdown of 0 would restart it at 180 for any other player, so the flag alone
  // makes the difference here.
  store->FirstTime = true;
  screens->freeMaterialShown = false;
  screens->adReady = false;
  loop().Seconds(1.0);
  EXPECT_EQ(store->FreePieceTime(), 0) << "a new player is left alone";
}

TEST_F(TimerLoopTest, ThePassAddsADayWhenItsCountdownEnds) {
  DataManager* store = StartStore();
  store->Gem7DayBuy = true;
  store->Gem7DayTimeGetFree = 2;
  // Two steps take 2 to 0. The day is counted in that same step and the countdown is set to a full
  // day of 86400 seconds.
  loop().Seconds(2.02);
  EXPECT_EQ(store->Gem7DayNotClaimCount, 1);
  EXPECT_EQ(store->Gem7DayTimeGetFree, 86400);
  // Without the pass the countdown is frozen, not merely kept from paying out: 5 is still 5 a
  // second later.
  store->Gem7DayBuy = false;
  store->Gem7DayTimeGetFree = 5;
  loop().Seconds(1.0);
  EXPECT_EQ(store->Gem7DayTimeGetFree, 5);
}

TEST_F(TimerLoopTest, TheBoostSaleFlipsWhenItsPhaseEnds) {
  DataManager* store = StartStore();
  store->StarterPackTime = 1;
  store->StarterPackSale = false;
  loop().Seconds(1.02);
  EXPECT_TRUE(store->StarterPackSale);
  // The next phase lasts 259200 seconds, which is three days of 86400.
  EXPECT_EQ(store->StarterPackTime, 259200);
}

TEST_F(TimerLoopTest, ANewDayBeginsAtLocalMidnight) {
  // Moved before the store exists, so the store loads on the old day and meets midnight, two
  // seconds away, while running.
  StartClockAt(DateTime{2026, 3, 10, 23, 59, 58, 0}, kZoneMinutes);
  FakeScreens* screens = AddScreens();
  DataManager* store = StartStore();
  // These values differ from what the new day must leave behind, so the checks after midnight
  // cannot pass on leftovers. The day count of 7 is the exception: it has to survive the change.
  store->EarnedDailyReward = true;
  store->_DailyRewardDayCount = 7;
  store->SpecialPackageIDs = {-1, -1, -1, -1};
  store->ListBMShow.clear();
  store->ListLSItem.clear();
  // About one second in it is still the old day, so no quests may exist yet; the following two
  // seconds cross midnight.
  loop().Seconds(1.02);
  EXPECT_TRUE(store->DailyQuests.empty());
  loop().Seconds(2.0);
  EXPECT_EQ(store->LastOnlineDay, DateTime(2026, 3, 11).DayOfYear());
  EXPECT_FALSE(store->EarnedDailyReward);
  EXPECT_EQ(store->_DailyRewardDayCount, 7);
  EXPECT_EQ(screens->dailyRewardBadges, 1);
  EXPECT_EQ(store->DailyQuests.size(), 10u);
  // The day's offers are drawn too: four special packages, two market sections, five wheel prizes.
  EXPECT_EQ(store->SpecialPackageIDs.size(), 4u);
  for (int id : store->SpecialPackageIDs) EXPECT_GE(id, 0);
  EXPECT_EQ(store->ListBMShow.size(), 2u);
  EXPECT_EQ(store->ListLSItem.size(), 5u);
}

TEST_F(TimerLoopTest, TheDayCheckLooksAtTheDayOfTheYearOnly) {
  DataManager* store = StartStore();
  store->EarnedDailyReward = true;
  SaveNow();
  // Gone before the clock jumps, so no running loop sees the year pass; the new store knows the
  // old day only from the saved record.
  DestroyStore();
  // A year later on the same day of the year: no new day.
  Clock::Advance(365 * 86400.0);
  // Guards the setup: no leap day lies between the two dates, so 365 days lead back to the same
  // day number.
  ASSERT_EQ(Clock::LocalNow().DayOfYear(), DefaultStart().DayOfYear());
  store = StartStore();
  loop().Seconds(1.1);
  EXPECT_TRUE(store->EarnedDailyReward);
  EXPECT_TRUE(store->DailyQuests.empty());
}

}  // namespace
