// The piggy check's effect on the record: gems put aside are counted into the bank at once
// (the display counts up on its own), and a full bank starts its 48-hour countdown.
#include "tests/game_state/StoreFixture.h"

namespace {

// Sets the piggy bank to a known state, runs CheckPigData and compares the bank with what the
// display was told. The three numbers are the gems collected, the countdown and the gems put
// aside. The flag passed in tells whether the game is resuming, in which case the gems stay aside.
class PiggyCheckTest : public StartedStoreFixture {};

TEST_F(PiggyCheckTest, CountsThePutAsideGemsUpToTheTop) {
  store->PiggyBankData = {999, -1, 5};
  store->CheckPigData(false);
  EXPECT_EQ(store->PiggyBankData.GemCollected, 1000);
  EXPECT_EQ(store->PiggyBankData.GemCollectedInGame, 0);
  EXPECT_EQ(store->PiggyBankData.TimeToRestart, 172800) << "999 was already enough";
  EXPECT_EQ(screens->lastPigTaken, 5) << "the display counts the gems taken, though only one fitted";
  store->CheckPigData(false);
  EXPECT_EQ(screens->lastPigTaken, 0) << "a second check close behind finds nothing left to count";
}

TEST_F(PiggyCheckTest, TheCountdownStartsAtTheNextCheckAfterCrossingTheBottom) {
  store->PiggyBankData = {590, -1, 20};
  // The amount is tested before the new gems are added: 590 is too little to start the countdown,
  // and the resulting 610 is seen only by the next check.
  store->CheckPigData(false);
  EXPECT_EQ(store->PiggyBankData.GemCollected, 610);
  EXPECT_EQ(store->PiggyBankData.TimeToRestart, -1);
  store->CheckPigData(false);
  EXPECT_EQ(store->PiggyBankData.TimeToRestart, 172800);
  store->PiggyBankData.TimeToRestart = 5000;
  store->CheckPigData(false);
  EXPECT_EQ(store->PiggyBankData.TimeToRestart, 5000) << "a running countdown goes on";
}

TEST_F(PiggyCheckTest, WhileResumingNothingIsCountedIn) {
  store->PiggyBankData = {100, -1, 40};
  store->CheckPigData(true);
  EXPECT_EQ(store->PiggyBankData.GemCollected, 100);
  EXPECT_EQ(store->PiggyBankData.GemCollectedInGame, 40);
  EXPECT_TRUE(screens->lastPigContinue);
  EXPECT_EQ(screens->lastPigTaken, 0);
}

TEST_F(PiggyCheckTest, ABankAboveTheTopIsNeverLowered) {
  // Capping the sum at 1000 would take 250 gems away. The bank keeps its amount instead, and the
  // five gems put aside are used up without being added.
  store->PiggyBankData = {1250, 100, 5};
  store->CheckPigData(false);
  EXPECT_EQ(store->PiggyBankData.GemCollected, 1250);
  EXPECT_EQ(store->PiggyBankData.GemCollectedInGame, 0);
}

}  // namespace
