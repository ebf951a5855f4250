#pragma once
// A main scene in miniature: the engine on virtual time at a chosen local date, a data
// folder and preference store of the test's own, the configuration hub holding the
// built-in datasets, and small stand-ins for the screens the store talks to. The store is
// created like the scene creates it and loads on its second frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "data/DatasetSelection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/io/JsonRecord.h"
#include "platform/io/Preferences.h"
#include "platform/services/Analytics.h"
#include "platform/sys/Clock.h"
#include "platform/sys/DataFolder.h"
#include "platform/sys/Log.h"
#include "platform/sys/Random.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "tests/support/EngineLoop.h"
#include "tests/support/TempDir.h"

// Records what the store shows on the screens it reaches.
class FakeScreens : public Component,
                    public MenuStateView,
                    public CurrencyView,
                    public HeroOutfit,
                    public RewardedAdProbe,
                    public NotificationScheduler,
                    public QuestToastQueue {
 public:
  struct Notification {
    std::string title;
    std::string text;
    DateTime fireTime;
  };

  // MenuStateView
  std::vector<int> goldFlights, gemFlights;
  int pigChecks = 0;
  bool lastPigContinue = false;
  int lastPigTaken = 0;
  int playAtCheckpointCalls = 0;
  bool enterBattle = true;
  IngameData playedWith;
  bool freeMaterialShown = false;
  int freeMaterialOn = 0;
  int tooltipChecks = 0;
  int dailyRewardBadges = 0;
  int noti = 0;
  int notiDailyQuest = 0;
  std::string difficultText, userPropertyText;
  void ShowGoldFlight(int amount) override { goldFlights.push_back(amount); }
  void ShowGemFlight(int amount) override { gemFlights.push_back(amount); }
  void ShowPigData(const PiggyBankData&, int, int taken, bool iscontinue) override {
    ++pigChecks;
    lastPigTaken = taken;
    lastPigContinue = iscontinue;
  }
  bool OnPlayAtCheckpoint(int checkpoint, bool continuee, const IngameData& data) override {
    ++playAtCheckpointCalls;
    EXPECT_EQ(checkpoint, 1);
    EXPECT_TRUE(continuee);
    playedWith = data;
    return enterBattle;
  }
  bool IsFreeMaterialButtonShown() const override { return freeMaterialShown; }
  void PlayFreeMaterialOn() override { ++freeMaterialOn; }
  void CheckTooltipShop() override { ++tooltipChecks; }
  void ShowDailyRewardBadge() override { ++dailyRewardBadges; }
  void CheckNoti() override { ++noti; }
  void CheckNotiDailyQuest() override { ++notiDailyQuest; }
  void ShowDifficultText(const std::string& text) override { difficultText = text; }
  void ShowUserPropertyText(const std::string& text) override { userPropertyText = text; }

  // CurrencyView
  std::string goldText, gemText, staminaText, staminaTimeText;
  bool staminaTimeVisible = false;
  bool staminaAnimVisible = false;
  int staminaAnimShows = 0;
  void ShowGoldText(const std::string& t) override { goldText = t; }
  void ShowGemText(const std::string& t) override { gemText = t; }
  void ShowStaminaText(const std::string& t) override { staminaText = t; }
  void SetStaminaTimeVisible(bool v) override { staminaTimeVisible = v; }
  void ShowStaminaTimeText(const std::string& t) override { staminaTimeText = t; }
  void SetStaminaAnimVisible(bool v) override {
    staminaAnimVisible = v;
    if (v) ++staminaAnimShows;
  }

  // HeroOutfit
  std::vector<std::string> skin;  // hat, armor, weapon, shield
  bool gotHat = false, isBow = true;
  void GenerateSkin(const std::string& hat, const std::string& armor, const std::string& weapon, const std::string& shield,
                    bool hatOn, bool bow) override {
    skin = {hat, armor, weapon, shield};
    gotHat = hatOn;
    isBow = bow;
  }

  // RewardedAdProbe
  bool adReady = false;
  bool IsReady() const override { return adReady; }

  // NotificationScheduler
  int displayedCancels = 0, allCancels = 0;
  std::vector<Notification> scheduled;
  void CancelDisplayed() override { ++displayedCancels; }
  void CancelAllNotification() override {
    ++allCancels;
    scheduled.clear();
  }
  void SendNotification(const std::string& title, const std::string& text, const DateTime& fireTime) override {
    scheduled.push_back({title, text, fireTime});
  }

  // QuestToastQueue
  std::vector<std::string> toasts;
  void ShowNotice(const std::string& text) override { toasts.push_back(text); }
};

class StoreFixture : public ::testing::Test {
 protected:
  // 2026-03-10 10:00 local at UTC+07:00 unless a test says otherwise.
  static DateTime DefaultStart() { return DateTime{2026, 3, 10, 10, 0, 0, 0}; }
  static constexpr int kZoneMinutes = 7 * 60;

  void SetUp() override {
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    dir_ = TempDir::Make(TestName());
    ASSERT_TRUE(DataFolder::Set(dir_));
    ASSERT_TRUE(Preferences::Open(DataFolder::File("prefs.db")));
    Preferences::DeleteAll();
    Random::SetSeed(20260310);
    loop_ = std::make_unique<EngineLoop>();
    StartClockAt(DefaultStart(), kZoneMinutes);
    Time::Reset();
    // The hub's own start-up (dataset copies, the remote fetch) belongs to the loading scene;
    // here it only holds the built-in datasets.
    hub_ = GameObject::Create("GamePlayResource")->AddComponent<GamePlayResource>();
    hub_->SetEnabled(false);
    auto selection = DatasetSelection::Select(DatasetSelection::Texts{});
    ASSERT_TRUE(selection.ok) << selection.error;
    static_cast<Datasets&>(*hub_) = selection.datasets;
  }

  void TearDown() override {
    loop_.reset();
    Preferences::Close();
    Time::Reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  static std::string TestName() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info != nullptr ? std::string(info->test_suite_name()) + "_" + info->name() : "store";
  }

  static void StartClockAt(const DateTime& local, int zoneMinutes) {
    Clock::SetFixedZone(zoneMinutes);
    Clock::UseVirtual(Clock::FromLocal(local));
  }

  // The screens' stand-in, present before the store (as the scene holds both).
  FakeScreens* AddScreens() {
    screens_ = GameObject::Create("Screens")->AddComponent<FakeScreens>();
    return screens_;
  }

  // A new store on a new object, loaded after its first frames.
  DataManager* StartStore() {
    store_ = GameObject::Create("DataManager")->AddComponent<DataManager>();
    loop_->Frames(3);
    EXPECT_TRUE(store_->IsLoaded());
    return store_;
  }

  // Ends the store as a scene reload does (the stand-ins stay unless asked).
  void DestroyStore() {
    if (store_ != nullptr) Object::DestroyImmediate(store_->gameObject());
    store_ = nullptr;
  }

  // Saves as going to the background and coming back does, so the skip rule lets the next save through.
  void SaveNow() {
    store_->isSaving = false;
    store_->Save();
  }

  nlohmann::json StoredRecord() const {
    return nlohmann::json::parse(Preferences::GetString(Constants::PP_PLAYER_DATA), nullptr, false);
  }
  void StoreRecord(const nlohmann::json& record) {
    Preferences::SetString(Constants::PP_PLAYER_DATA, record.dump());
  }

  // Analytics lines written so far (events and user properties).
  std::vector<nlohmann::json> AnalyticsLines() const {
    std::vector<nlohmann::json> lines;
    std::ifstream in(Analytics::FilePath());
    std::string line;
    while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return lines;
  }
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const auto& line : AnalyticsLines()) {
      if (line.value("event", "") == name) found.push_back(line["params"]);
    }
    return found;
  }

  EngineLoop& loop() { return *loop_; }

  std::string dir_;
  std::unique_ptr<EngineLoop> loop_;
  GamePlayResource* hub_ = nullptr;
  FakeScreens* screens_ = nullptr;
  DataManager* store_ = nullptr;
};

// A store already started, with the fake screens in the scene.
class StartedStoreFixture : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    screens = AddScreens();
    store = StartStore();
  }
  FakeScreens* screens = nullptr;
  DataManager* store = nullptr;
};
