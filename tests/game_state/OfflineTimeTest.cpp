// Time away: applied in one step when the record loads or the game comes back from the
// background, measured between instants, never negative, counted once.
#include "platform/core/Engine.h"
#include "tests/game_state/StoreFixture.h"

namespace {

// Covers the step that CalcOfflineTime applies to stamina, chests, sales and the piggy bank after
// time away. The first tests call it directly with a number of seconds; the later ones reach it by
// loading a saved record or by sending the engine to the background and back. Counters that may
// pass zero, stop at -1 or stay untouched are each checked with their own numbers.
class OfflineTimeTest : public StoreFixture {
 protected:
  // Saves a record at the fixture's start time, then restarts the clock at `local` in the
  // zone given and loads it.
  DataManager* SaveThenLoadAt(const DateTime& local, int zoneMinutes, int stamina) {
    DataManager* store = StartStore();
    store->Stamina_ = stamina;
    // Here -1 means that no countdown runs, so a later value other than -1 would show that the
    // time step had started one.
    store->PiggyBankData.TimeToRestart = -1;
    SaveNow();
    DestroyStore();
    // The old loop is released first. Assigning the new one directly would construct it while the
    // old one still existed.
    loop_.reset();
    loop_ = std::make_unique<EngineLoop>();
    StartClockAt(local, zoneMinutes);
    // The hub is created again under the new loop and given the datasets chosen for empty texts,
    // all before the store starts.
    hub_ = GameObject::Create("GamePlayResource")->AddComponent<GamePlayResource>();
    hub_->SetEnabled(false);
    static_cast<Datasets&>(*hub_) = DatasetSelection::Select(DatasetSelection::Texts{}).datasets;
    // Closed and opened again on the same file, so the load reads what was saved to disk.
    Preferences::Close();
    EXPECT_TRUE(Preferences::Open(DataFolder::File("prefs.db")));
    return StartStore();
  }
};

TEST_F(OfflineTimeTest, StaminaComesBackOnePointAMinuteUpToAHundred) {
  DataManager* store = StartStore();
  struct Case {
    int stamina;
    double seconds;
    int expected;
  };
  // Three hours are worth 180 points, but 40 stops at 100. 59 seconds give nothing, and 150
  // seconds give two points for the two full minutes. A value already above 100 is not pulled down
  // to it.
  for (const Case& c : {Case{40, 3 * 3600.0, 100}, Case{40, 59.0, 40}, Case{40, 150.0, 42}, Case{120, 3600.0, 120}}) {
    store->Stamina_ = c.stamina;
    store->CalcOfflineTime(c.seconds);
    EXPECT_EQ(store->Stamina(), c.expected) << c.stamina << " after " << c.seconds << " s";
  }
}

TEST_F(OfflineTimeTest, CountdownsRunDownByTheWholeSeconds) {
  DataManager* store = StartStore();
  store->SilverChestTime(100);
  store->GoldenChestTime(5000);
  store->FreeGoldTime(-1);
  store->FreePieceTime(30);
  store->PiggyBankData.TimeToRestart = 50;
  store->ShowAdTime = 40;
  store->LuckySpinTime = 200;
  store->StaminaTime = 37;
  store->Stamina_ = 90;
  // The fraction is cut off, so 50 seconds count and the piggy countdown lands exactly on 0.
  // Rounding to 51 would have carried it to -1.
  store->CalcOfflineTime(50.9);
  EXPECT_EQ(store->PiggyBankData.TimeToRestart, 0) << "exactly 0 stays 0: a display that reads it empties the bank";
  store->CalcOfflineTime(950);
  // Both calls together took 1000 seconds. The chest and free-reward times run on below zero, 100
  // - 1000 = -900 and -1 - 1000 = -1001, whereas the piggy countdown stops at -1.
  EXPECT_EQ(store->SilverChestTime(), -900);
  EXPECT_EQ(Preferences::GetInt(Constants::PP_SILVER_CHEST_TIME, 0), -900);
  EXPECT_EQ(store->GoldenChestTime(), 4000);
  EXPECT_EQ(store->FreeGoldTime(), -1001);
  EXPECT_EQ(store->FreePieceTime(), -970);
  EXPECT_EQ(store->PiggyBankData.TimeToRestart, -1);
  EXPECT_EQ(store->ShowAdTime, 40) << "not lowered by time away";
  EXPECT_EQ(store->LuckySpinTime, 200);
  EXPECT_EQ(store->StaminaTime, 37);
}

TEST_F(OfflineTimeTest, PiggyCountdownPastZeroStopsAtMinusOneAndKeepsTheGems) {
  DataManager* store = StartStore();
  // One second more than the countdown holds, which separates passing zero from reaching it
  // exactly.
  store->PiggyBankData = {700, 50, 0};
  store->CalcOfflineTime(51);
  EXPECT_EQ(store->PiggyBankData.TimeToRestart, -1);
  EXPECT_EQ(store->PiggyBankData.GemCollected, 700);
}

TEST_F(OfflineTimeTest, TheSevenDayPassCountsWholeDaysOverdue) {
  DataManager* store = StartStore();
  store->Gem7DayBuy = true;
  store->Gem7DayTimeGetFree = 1000;
  store->Gem7DayNotClaimCount = 0;
  store->Gem7DayClaimedCount = 0;
  // Reaching exactly zero already counts as one day, and the next wait starts at the full 172800
  // seconds.
  store->CalcOfflineTime(1000);
  EXPECT_EQ(store->Gem7DayNotClaimCount, 1);
  EXPECT_EQ(store->Gem7DayTimeGetFree, 172800);

  store->Gem7DayTimeGetFree = 1000;
  store->Gem7DayNotClaimCount = 0;
  // The first day falls due after 1000 seconds and the other two after 86400 more each, which
  // makes three. The 5 seconds left over are taken from the new wait.
  store->CalcOfflineTime(1000 + 2 * 86400 + 5);
  EXPECT_EQ(store->Gem7DayNotClaimCount, 3);
  EXPECT_EQ(store->Gem7DayTimeGetFree, 172800 - 5);

  store->Gem7DayTimeGetFree = 1000;
  // Five claimed and one waiting make six, so only one of the three overdue days still fits.
  store->Gem7DayNotClaimCount = 1;
  store->Gem7DayClaimedCount = 5;
  store->CalcOfflineTime(1000 + 2 * 86400 + 5);
  EXPECT_EQ(store->Gem7DayNotClaimCount, 2) << "at most seven days in all";

  store->Gem7DayBuy = false;
  store->Gem7DayTimeGetFree = 1000;
  store->CalcOfflineTime(5000);
  EXPECT_EQ(store->Gem7DayTimeGetFree, 1000) << "an inactive pass changes nothing";
}

TEST_F(OfflineTimeTest, TheBoostSaleFlipsOnceHoweverLongTheAbsence) {
  DataManager* store = StartStore();
  store->StarterPackTime = 100;
  store->StarterPackSale = false;
  // A week is far longer than the 100 seconds left, yet the new period starts at its full 259200
  // seconds. The time beyond zero is not carried into it.
  store->CalcOfflineTime(7 * 86400);
  EXPECT_TRUE(store->StarterPackSale);
  EXPECT_EQ(store->StarterPackTime, 259200);
  store->CalcOfflineTime(99);
  EXPECT_TRUE(store->StarterPackSale);
  EXPECT_EQ(store->StarterPackTime, 259101);
}

TEST_F(OfflineTimeTest, NegativeTimeAwayChangesNothing) {
  DataManager* store = StartStore();
  store->Stamina_ = 40;
  store->PiggyBankData.TimeToRestart = -1;
  store->SilverChestTime(100);
  // Subtracting a negative time would raise the countdowns: the piggy value would go from -1 to
  // 3599 and so begin to run.
  store->CalcOfflineTime(-3600);
  EXPECT_EQ(store->Stamina(), 40);
  EXPECT_EQ(store->PiggyBankData.TimeToRestart, -1);
  EXPECT_EQ(store->SilverChestTime(), 100);
}

TEST_F(OfflineTimeTest, TheLoadAppliesTheTimeSinceTheSave) {
  // The save was made a few frames after the start.
  DataManager* store = SaveThenLoadAt(DateTime{2026, 3, 10, 13, 0, 1, 0}, kZoneMinutes, 40);
  EXPECT_EQ(store->Stamina(), 100);
  EXPECT_TRUE(Log::CapturedContains("CalcOfflineTime 10800.9"));
}

TEST_F(OfflineTimeTest, AClockSetBackTakesNoStaminaAndStartsNoPiggyCountdown) {
  DataManager* store = SaveThenLoadAt(DateTime{2026, 3, 10, 8, 0, 0, 0}, kZoneMinutes, 40);
  // The clock now reads two hours before the save, and the negative difference must leave both
  // values alone.
  EXPECT_EQ(store->Stamina(), 40);
  EXPECT_EQ(store->PiggyBankData.TimeToRestart, -1);
}

TEST_F(OfflineTimeTest, AZoneChangeCountsTheRealTimeBetweenTheInstants) {
  // Saved at 10:00 at UTC+7; one hour (and a second) later it is 04:00:01 at UTC+0.
  DataManager* store = SaveThenLoadAt(DateTime{2026, 3, 10, 4, 0, 1, 0}, 0, 30);
  // 10:00 at UTC+7 is 03:00 UTC, so an hour has passed and 30 gains 60 points. Comparing the local
  // readings would give about minus six hours. The extra second makes up for the frames before the
  // save, without which only 59 full minutes would count.
  EXPECT_EQ(store->Stamina(), 90);
  EXPECT_EQ(store->PiggyBankData.TimeToRestart, -1);
}

TEST_F(OfflineTimeTest, ADamagedTimeOfTheLastSaveIsCappedOrIgnored) {
  DataManager* store = StartStore();
  store->Stamina_ = 10;
  // Close enough to the 32-bit minimum that subtracting a very long absence would overflow.
  store->SilverChestTime(-2000000000);
  SaveNow();
  DestroyStore();
  nlohmann::json record = StoredRecord();
  record["LastOffline"] = "0001-01-01T00:00:00+00:00";
  StoreRecord(record);
  store = StartStore();
  EXPECT_EQ(store->Stamina(), 100);
  EXPECT_EQ(store->SilverChestTime(), std::numeric_limits<int32_t>::min()) << "held at the bottom, never wrapped";
  EXPECT_TRUE(Log::CapturedContains("lies too far back"));
  DestroyStore();

  // Text that cannot be read as a date gives no time away at all, unlike the date of year 1 above,
  // which still fills the stamina.
  record["LastOffline"] = "yesterday";
  record["Stamina_"] = 10;
  StoreRecord(record);
  store = StartStore();
  EXPECT_EQ(store->Stamina(), 10);
  EXPECT_TRUE(Log::CapturedContains("is not a date"));
}

TEST_F(OfflineTimeTest, BackgroundTimeIsCountedOnceOnTheWayBack) {
  DataManager* store = StartStore();
  store->SilverChestTime(5000);
  store->Stamina_ = 50;
  store->StaminaTime = 30;
  Engine::EnterBackground();
  // Moves the clock without running frames, so the store sees the gap only on its return. 100
  // whole seconds leave the chest and one full minute gives one point of stamina.
  Clock::Advance(100.5);
  Engine::EnterForeground();
  EXPECT_EQ(store->SilverChestTime(), 4900);
  EXPECT_EQ(store->Stamina(), 51);
  loop().Frame();
  EXPECT_EQ(store->SilverChestTime(), 4900) << "the wait that fell due while away does not count again";
  EXPECT_EQ(store->StaminaTime, 30);
  // After the return a full second has to pass before the next tick, which then lowers both
  // counters by one.
  loop().Seconds(1.05);
  EXPECT_EQ(store->SilverChestTime(), 4899);
  EXPECT_EQ(store->StaminaTime, 29);
}

TEST_F(OfflineTimeTest, ComingBackWithoutHavingGoneAppliesNothing) {
  DataManager* store = StartStore();
  store->SilverChestTime(5000);
  // A return with no pause before it has no starting instant to measure from, so no time step may
  // run.
  store->OnApplicationPause(false);
  EXPECT_EQ(store->SilverChestTime(), 5000);
  EXPECT_FALSE(Log::CapturedContains("CalcOfflineTime"));
}

}  // namespace
