// When the record is written: the skip rule across background, foreground and quit, the
// values a save sets itself, and the battle snapshot.
#include "platform/core/Engine.h"
#include "tests/game_state/StoreFixture.h"

namespace {

// The battle as a save sees it. While ingame is true the record gets the values of
// FillIngameData(); once a test sets it to false, the snapshot is written empty.
class FakeBattle : public Component, public BattleRunState {
 public:
  bool ingame = true;
  bool IsIngame() const override { return ingame; }
  int CurrentCheckpoint() const override { return 3; }
  int CurrentStage() const override { return 1; }
  void FillIngameData(IngameData& data) const override {
    data.currentCheckpoint = 3;
    data.currentStage = 1;
    data.hpBeforeStage = 420;
    // 0.25 is exact in float and double alike, so the saved number can be compared directly. A
    // value such as 0.1f would differ after widening.
    data.chanceFire = 0.25f;
    data.MaterialsGained = {1, 0, 2, 0};
  }
};

class SaveRulesTest : public StoreFixture {
 protected:
  // Saves written since the last call.
  static int SavesSince() {
    // Taking the log also empties it, so each call counts from the one before. A save is
    // recognised by its log line, and rewording that line would make these counts 0.
    const std::string log = Log::TakeCaptured();
    int n = 0;
    for (size_t at = log.find("Saving Data..."); at != std::string::npos; at = log.find("Saving Data...", at + 1)) ++n;
    return n;
  }
};

TEST_F(SaveRulesTest, OneSavePerVisitToTheBackground) {
  FakeScreens* screens = AddScreens();
  DataManager* store = StartStore();
  // Drops whatever starting the store has logged, so the counts below begin at zero.
  SavesSince();

  Engine::EnterBackground();
  EXPECT_EQ(SavesSince(), 1);
  store->Save();
  EXPECT_EQ(SavesSince(), 0) << "skipped until the application comes back";
  store->OnApplicationQuit();
  EXPECT_EQ(SavesSince(), 0) << "a quit right after going to the background writes nothing new";

  Engine::EnterForeground();
  EXPECT_FALSE(store->isSaving);
  store->OnApplicationQuit();
  EXPECT_EQ(SavesSince(), 1) << "coming back and then quitting saves";
  EXPECT_GE(screens->displayedCancels, 2) << "notifications on display are removed both ways";
}

TEST_F(SaveRulesTest, TheLogNamesEachStep) {
  StartStore();
  Engine::EnterBackground();
  Engine::EnterForeground();
  DataManager::Instance()->OnApplicationQuit();
  const std::string log = Log::TakeCaptured();
  EXPECT_NE(log.find("On Application Pause True"), std::string::npos);
  EXPECT_NE(log.find("On Application Pause False"), std::string::npos);
  // The clock does not move between leaving and coming back, so the time away is 0.
  EXPECT_NE(log.find("CalcOfflineTime 0"), std::string::npos);
  EXPECT_NE(log.find("On Application Quit"), std::string::npos);
}

TEST_F(SaveRulesTest, NothingIsWrittenBeforeTheRecordIsLoaded) {
  nlohmann::json record;
  record["Gold"] = 500;
  record["Level"] = 3;
  StoreRecord(record);
  // The store is created by hand because StartStore() would also let it load. It stays unloaded
  // until the frames run further down.
  DataManager* store = GameObject::Create("DataManager")->AddComponent<DataManager>();
  ASSERT_FALSE(store->IsLoaded());
  store->OnApplicationQuit();
  Engine::EnterBackground();
  Engine::EnterForeground();
  // The whole record is compared, so even one added default key would count as a write.
  EXPECT_EQ(StoredRecord(), record) << "a store that has not loaded must not write its empty record";
  loop().Frames(3);
  EXPECT_EQ(store->Gold, 500);
  EXPECT_EQ(store->Level, 3);
}

TEST_F(SaveRulesTest, ASaveWritesTheStoresDayAndTheTimeOfTheSave) {
  DataManager* store = StartStore();
  store->LastOnlineDay = 40;  // a day change the loop has not handled yet
  // Half a second is too short for the loop to notice the new day, so the save still finds 40. The
  // 1.1 seconds after the restart are enough.
  loop().Seconds(0.5);
  SaveNow();
  const nlohmann::json record = StoredRecord();
  EXPECT_EQ(record["LastOnlineDay"], 40);
  // The first 19 characters are the date and time down to the second; the fraction and the offset
  // are cut off.
  EXPECT_EQ(record["LastOffline"].get<std::string>().substr(0, 19), "2026-03-10T10:00:00");
  EXPECT_FALSE(record["IsIngame"]);
  DestroyStore();

  // The next start sees the day change and runs the new day.
  store = StartStore();
  EXPECT_EQ(store->LastOnlineDay, 40);
  loop().Seconds(1.1);
  // The day moves from 40 to 69, the day of the year for 10 March.
  EXPECT_EQ(store->LastOnlineDay, DefaultStart().DayOfYear());
  EXPECT_FALSE(store->DailyQuests.empty());
}

TEST_F(SaveRulesTest, ASaveDuringABattleKeepsTheSnapshot) {
  auto* battle = GameObject::Create("GameplayController")->AddComponent<FakeBattle>();
  DataManager* store = StartStore();
  store->UsedSkill = {4, 1, 2};
  SaveNow();
  nlohmann::json record = StoredRecord();
  EXPECT_TRUE(record["IsIngame"]);
  EXPECT_EQ(record["IngameData"]["currentCheckpoint"], 3);
  EXPECT_EQ(record["IngameData"]["hpBeforeStage"], 420);
  EXPECT_EQ(record["IngameData"]["chanceFire"], 0.25);
  EXPECT_EQ(record["UsedSkill"], nlohmann::json({4, 1, 2})) << "the queue in its order";

  // The same battle object remains, only no longer running, so the next save must clear the
  // snapshot the last one wrote.
  battle->ingame = false;
  SaveNow();
  record = StoredRecord();
  EXPECT_FALSE(record["IsIngame"]);
  EXPECT_EQ(record["IngameData"]["currentCheckpoint"], 0) << "outside a battle the snapshot is empty";
}

}  // namespace
