// The last run's coins and gems at the start, and the question whether to resume a battle
// saved after its first stage, asked through the real notice box.
#include "tests/game_state/StoreFixture.h"
#include "ui/NoticeUIController.h"

namespace {

// A run ends in one of two states, which the two Expect helpers describe: banked, with its
// counters at 0 and the flights shown, or held, with the counters untouched for the battle that
// goes on.
class ResumeTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // The screens have to exist before the store starts, because banking happens during the load
    // and its flights are recorded there.
    screens = AddScreens();
  }

  // A record saved in checkpoint 3 at `stage`, with the run's 300 coins already in the
  // balance, 7 gems held for the run and 40 gems put aside for the piggy bank.
  void SaveInterruptedRun(int stage, bool inBattle = true) {
    // Only the keys that matter here are set; the load fills in the others.
    nlohmann::json record;
    record["Gold"] = 1300;
    record["Gem"] = 20;
    record["CheckPoint"] = 3;
    record["IsIngame"] = inBattle;
    record["IngameData"] = {{"currentCheckpoint", 3}, {"currentStage", stage}, {"hpBeforeStage", 333}};
    record["PiggyBankData"] = {{"GemCollected", 100}, {"TimeToRestart", -1}, {"GemCollectedInGame", 40}};
    record["LastOffline"] = DataManager::NowText();
    StoreRecord(record);
    // The run's coins and gems have keys of their own outside the record, so storing the record
    // alone would leave nothing to bank.
    Preferences::SetInt(Constants::PP_INGAME_GOLD, 300);
    Preferences::SetInt(Constants::PP_INGAME_GEM, 7);
  }

  NoticeUIController* AddNotice() {
    GameObject* go = GameObject::Create("NoticeUIController");
    notice = go->AddComponent<NoticeUIController>();
    // The box starts hidden, so IsShown() later means that the store opened it.
    go->SetActive(false);
    return notice;
  }

  void ExpectBanked(DataManager* store) {
    EXPECT_EQ(store->Gold, 1300) << "the run's coins were in the balance all along";
    // The 7 gems were not part of the balance yet, unlike the coins, so 20 becomes 27.
    EXPECT_EQ(store->Gem, 27);
    EXPECT_EQ(store->InGameGold(), 0);
    EXPECT_EQ(store->InGameGem(), 0);
    EXPECT_EQ(Preferences::GetInt(Constants::PP_INGAME_GOLD, -1), 0);
    EXPECT_EQ(Preferences::GetInt(Constants::PP_INGAME_GEM, -1), 0);
    // The whole list is compared, so a second flight for the same coins would fail too.
    EXPECT_EQ(screens->goldFlights, std::vector<int>{300});
    EXPECT_EQ(screens->gemFlights, std::vector<int>{7});
    EXPECT_EQ(store->PiggyBankData.GemCollected, 140) << "the piggy count-up ran as at a normal load";
    EXPECT_EQ(store->PiggyBankData.GemCollectedInGame, 0);
    EXPECT_FALSE(screens->lastPigContinue);
  }

  void ExpectNotBanked(DataManager* store) {
    EXPECT_EQ(store->Gem, 20);
    EXPECT_EQ(store->InGameGold(), 300);
    EXPECT_EQ(store->InGameGem(), 7);
    EXPECT_TRUE(screens->goldFlights.empty());
    EXPECT_EQ(store->PiggyBankData.GemCollectedInGame, 40);
  }

  FakeScreens* screens = nullptr;
  NoticeUIController* notice = nullptr;
};

TEST_F(ResumeTest, ANormalLoadBanksTheLastRun) {
  // With IsIngame false there is nothing to resume, and the load banks at once.
  SaveInterruptedRun(0, false);
  DataManager* store = StartStore();
  ExpectBanked(store);
  ASSERT_EQ(Events("GetCoin").size(), 1u);
  EXPECT_EQ(Events("GetCoin")[0]["number"], 300);
  ASSERT_EQ(Events("GetGem").size(), 1u);
  EXPECT_EQ(Events("GetGem")[0]["number"], 7);
  EXPECT_TRUE(Events("SpendCoin").empty()) << "taking the coins out to fly them back is no spending";
  EXPECT_EQ(screens->goldText, "1,300");
  EXPECT_EQ(screens->gemText, "27");
}

TEST_F(ResumeTest, TheBankedRunCountsForTheGoldQuests) {
  SaveInterruptedRun(0, false);
  nlohmann::json record = StoredRecord();
  // The quest stands at 800 of 1000. The 300 banked coins bring it to 1100, which completes it, so
  // the quests must be loaded before the run is banked.
  record["DailyQuests"] = {{{"ID", "COLLECT_INGAME_GOLD_1000"}, {"_Qty", 800}, {"State", 1}, {"Data", {{"I", "COLLECT_INGAME_GOLD_1000"}, {"Q", 1000}}}}};
  StoreRecord(record);
  DataManager* store = StartStore();
  EXPECT_EQ(store->GetDailyQuest("COLLECT_INGAME_GOLD_1000")->State, DailyQuestState::Done);
}

TEST_F(ResumeTest, ABattleSavedAfterItsFirstStageAsksToResume) {
  AddNotice();
  SaveInterruptedRun(1);
  DataManager* store = StartStore();
  // Stages are saved counting from 0 within their checkpoint. One added 1 is the saved stage, the
  // other turns the result into a number counted from 1.
  const int n = hub_->GetStartStage(3) + 1 + 1;
  EXPECT_TRUE(notice->IsShown());
  EXPECT_EQ(notice->TxtContent,
            "<color=#01ff03>You are playing Stage " + std::to_string(n) + " - Chapter 1</color>\nResume previous progress ?");
  EXPECT_EQ(notice->TxtTitle, "Notice");
  EXPECT_TRUE(notice->IsTwoButtonLayout());
  EXPECT_TRUE(store->IsAskingToResume());
  ExpectNotBanked(store);
  EXPECT_TRUE(screens->lastPigContinue);
  EXPECT_EQ(store->IngameData.currentStage, 0) << "the snapshot goes to the battle, not to the store";

  notice->OnConfirm();
  EXPECT_EQ(screens->playAtCheckpointCalls, 1);
  EXPECT_EQ(screens->playedWith.currentStage, 1);
  EXPECT_EQ(screens->playedWith.hpBeforeStage, 333);
  EXPECT_FALSE(store->IsAskingToResume());
  // Accepting keeps the gems and coins on the run's counters, because the battle continues and
  // will add to them.
  ExpectNotBanked(store);
}

TEST_F(ResumeTest, ConfirmingWithoutTheStaminaBanksTheRun) {
  AddNotice();
  // The play screen is still called but does not enter the battle, so the store has to settle the
  // run as if the player had declined.
  screens->enterBattle = false;
  SaveInterruptedRun(1);
  DataManager* store = StartStore();
  notice->OnConfirm();
  EXPECT_EQ(screens->playAtCheckpointCalls, 1);
  ExpectBanked(store);
}

TEST_F(ResumeTest, DecliningBanksTheRun) {
  AddNotice();
  SaveInterruptedRun(2);
  DataManager* store = StartStore();
  notice->OnCancel();
  EXPECT_EQ(screens->playAtCheckpointCalls, 0);
  ExpectBanked(store);
  // A second press finds no question left, so it must not bank again.
  notice->OnCancel();
  EXPECT_EQ(store->Gem, 27) << "settled once";
}

TEST_F(ResumeTest, ANoticeTakingThePlaceOfTheQuestionBanksTheRun) {
  AddNotice();
  SaveInterruptedRun(1);
  DataManager* store = StartStore();
  bool okPressed = false;
  // Setting up another notice replaces the question's buttons, so it could never be answered. The
  // run is banked right here, before anything is pressed.
  notice->SetupEvent("No Ads", "Currently no ads available", [&] { okPressed = true; }, nullptr, false, "OK", std::nullopt);
  ExpectBanked(store);
  notice->OnConfirm();
  EXPECT_TRUE(okPressed);
  EXPECT_EQ(screens->playAtCheckpointCalls, 0) << "the question's own action is gone";
}

TEST_F(ResumeTest, FirstStageOrAStagePastTheCheckpointAsksNothing) {
  const int stages = hub_->GetTotalStageInCheckpoint(3);
  // Valid stages run from 0 to stages - 1. Stage 0 has no progress to resume, and the other two
  // lie just past the end and well past it.
  for (int stage : {0, stages, stages + 4}) {
    AddNotice();
    SaveInterruptedRun(stage);
    DataManager* store = StartStore();
    EXPECT_FALSE(notice->IsShown()) << "stage " << stage;
    EXPECT_EQ(store->Gem, 27) << "stage " << stage;
    DestroyStore();
    // The box goes at once, so that the next round finds only its own.
    Object::DestroyImmediate(notice->gameObject());
    screens->goldFlights.clear();
    screens->gemFlights.clear();
  }
}

TEST_F(ResumeTest, WithoutANoticeBoxTheRunIsBanked) {
  // Stage 1 would normally ask. Without a box no answer can come, so the load banks the run
  // instead of holding it.
  SaveInterruptedRun(1);
  DataManager* store = StartStore();
  ExpectBanked(store);
  EXPECT_TRUE(Log::CapturedContains("no notice box to offer resuming"));
}

}  // namespace
