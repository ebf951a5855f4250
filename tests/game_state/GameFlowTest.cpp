// The player store in the real game: booted headless through the loading scene into
// "Gameplay", driven by script commands the way a player's device would drive it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Preferences.h"
#include "platform/sys/Log.h"
#include "services/SoundController.h"
#include "state/DataManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"
#include "ui/NoticeUIController.h"

namespace {

// Runs the whole game on a directory of its own per test. A second Boot in one test reuses dir_,
// which is how a record saved by one run reaches the next.
class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Capture starts before the boot, so the messages of the load itself can be checked.
    Log::StartCapture();
    dir_ = TempDir::Make("GameFlowTest");
  }

  // Boots with these keys in the store and plays until the store has loaded the record.
  DataManager* Boot(std::vector<std::string> prefs = {}) {
    GameHarness::Options options;
    options.dataDir = dir_;
    options.prefs = std::move(prefs);
    game_ = std::make_unique<GameHarness>(options);
    EXPECT_TRUE(game_->booted()) << game_->bootError();
    // Tests the state before stepping, so a store that is ready gets no extra frame. Being in
    // "Gameplay" is not enough: the store must also exist and have loaded its record.
    for (int i = 0; i < 900; ++i) {
      const Scene* scene = SceneManager::GetActiveScene();
      DataManager* store = DataManager::Existing();
      if (scene != nullptr && scene->name() == "Gameplay" && store != nullptr && store->IsLoaded()) return store;
      game_->Frames(1);
    }
    // A fatal ASSERT needs a function returning void, so this one only records the failure and the
    // test goes on.
    ADD_FAILURE() << "the store never loaded";
    return DataManager::Existing();
  }

  // A record file for --pref PP_PLAYER_DATA=@file.
  std::string RecordPref(const nlohmann::json& record) {
    const std::string path = dir_ + "/record.json";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // harness is given its path.
    std::ofstream(path) << record.dump();
    return std::string(Constants::PP_PLAYER_DATA) + "=@" + path;
  }

  // Asks the running game for the stored text. Parsing has exceptions off, so missing or broken
  // text gives a discarded value instead of a throw.
  nlohmann::json StoredRecord() {
    return nlohmann::json::parse(game_->Run("pref PP_PLAYER_DATA").output.value_or(""), nullptr, false);
  }

  std::string dir_;
  std::unique_ptr<GameHarness> game_;
};

TEST_F(GameFlowTest, AFreshInstallPlaysWithANewRecordAndQuittingSavesIt) {
  DataManager* store = Boot();
  EXPECT_EQ(store->CheckPoint, 1);
  EXPECT_FALSE(Preferences::HasKey(Constants::PP_PLAYER_DATA));
  // This message marks a stored record being read: it must be missing on the first run and present
  // on the second.
  EXPECT_FALSE(Log::CapturedContains("Loading Data..."));
  game_->Quit();  // the end of a run: the quit handlers run
  EXPECT_TRUE(Log::CapturedContains("On Application Quit"));
  EXPECT_TRUE(Log::CapturedContains("Saving Data..."));
  // Boot builds the new harness before its assignment drops the old one, so the first game has to
  // be destroyed here to keep two from running at once.
  game_.reset();

  store = Boot();
  EXPECT_TRUE(Log::CapturedContains("Loading Data..."));
  EXPECT_EQ(store->Stamina(), 100);
}

TEST_F(GameFlowTest, TheBackgroundSavesOnceAndTheTimeAwayIsAppliedOnReturn) {
  nlohmann::json record;
  record["Level"] = 2;
  record["CheckPoint"] = 4;
  record["Stamina_"] = 20;
  record["LastOffline"] = "2026-03-10T10:00:00+00:00";
  DataManager* store = Boot({RecordPref(record), "PP_SILVER_CHEST_TIME=5000"});
  // Read after the boot, so whatever the load itself changed stays out of the differences below.
  const int silverBefore = store->SilverChestTime();
  const int staminaBefore = store->Stamina();
  game_->Run("background");
  EXPECT_TRUE(Log::CapturedContains("On Application Pause True"));
  // Read while the game is still in the background, so the save must come from the pause and not
  // from the return.
  EXPECT_EQ(StoredRecord()["CheckPoint"], 4);
  game_->Run("wait 600");
  game_->Run("foreground");
  EXPECT_EQ(store->SilverChestTime(), silverBefore - 600);
  // 600 seconds give 10 points, one per 60 seconds; the record's low stamina of 20 leaves room for
  // them.
  EXPECT_EQ(store->Stamina(), staminaBefore + 10);
  EXPECT_TRUE(Log::CapturedContains("CalcOfflineTime 600"));
}

TEST_F(GameFlowTest, TheSettingsMuteTheChannelsAtLoad) {
  nlohmann::json record;
  record["SettingData"] = {{"BloodType", 2}, {"Sound", false}, {"BGM", false}};
  Boot({RecordPref(record)});
  SoundController* sounds = SoundController::Existing();
  ASSERT_NE(sounds, nullptr);
  EXPECT_TRUE(sounds->BGM.mute());
  for (AudioChannel* channel : sounds->EffectChannels()) EXPECT_TRUE(channel->mute());
}

TEST_F(GameFlowTest, TheResumeQuestionUsesTheScenesNoticeAndDecliningBanksTheRun) {
  nlohmann::json record;
  record["Gold"] = 900;
  record["Gem"] = 10;
  record["CheckPoint"] = 3;
  record["IsIngame"] = true;
  record["IngameData"] = {{"currentCheckpoint", 2}, {"currentStage", 1}};
  record["LastOffline"] = "2026-03-10T10:00:00+00:00";
  DataManager* store = Boot({RecordPref(record), "PP_INGAME_GOLD=400", "PP_INGAME_GEM=6"});
  auto* notice = GameObject::FindObjectOfType<NoticeUIController>(true);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->IsShown());
  EXPECT_NE(notice->TxtContent.find("You are playing Stage 3 - Chapter 1"), std::string::npos) << notice->TxtContent;
  EXPECT_EQ(store->InGameGem(), 6) << "nothing is banked while the question waits";
  // The question is on screen: its text is drawn, and the player taps Cancel.
  game_->Run("frames 20");
  const auto shown = game_->Run("print NoticeUIController/Window/TxtContent").output.value_or("");
  EXPECT_NE(shown.find("You are playing Stage 3 - Chapter 1"), std::string::npos) << shown;
  game_->Run("click NoticeUIController/Window/ConfirmCancel/BtnCancel");
  EXPECT_EQ(store->Gold, 900);
  // The run's gems are added at once, 10 + 6 = 16. The coin balance is still 900 here, although
  // the run's coin counter has already gone to 0.
  EXPECT_EQ(store->Gem, 16);
  EXPECT_EQ(game_->Run("pref PP_INGAME_GOLD").output.value_or(""), "0");
  game_->Run("frames 30");
  EXPECT_FALSE(notice->IsShown());
}

}  // namespace
