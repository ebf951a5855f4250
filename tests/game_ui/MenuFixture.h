#pragma once
// The real game booted headless into its main menu from a given player record, and what a
// test reads off the menu.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/sys/DateTime.h"
#include "platform/services/Analytics.h"
#include "tests/support/AnalyticsEvents.h"
#include "platform/ui/ScreenController.h"
#include "state/DataManager.h"
#include "tests/support/GameHarness.h"
#include "ui/RewardUIController.h"
#include "ui/UIButton.h"
#include "ui/UIController.h"

class MenuTest : public ::testing::Test {
 protected:
  // A player record that has been saved before (the time away is none).
  static nlohmann::json Record() {
    nlohmann::json record;
    record["LastOffline"] = "2026-03-10T10:00:00+00:00";
    return record;
  }
  // The same with today's daily reward claimed (and today already begun), so the menu opens
  // no popup by itself.
  static nlohmann::json ClaimedToday(nlohmann::json record = Record()) {
    record["EarnedDailyReward"] = true;
    record["LastOnlineDay"] = DateTime(2026, 3, 10).DayOfYear();
    return record;
  }

  // Boots into the main scene and waits for the menu's five steps.
  void Boot(const nlohmann::json& record, std::vector<std::string> prefs = {}) {
    if (!record.is_null()) prefs.push_back("PP_PLAYER_DATA=text:" + record.dump());
    Boot(std::move(prefs));
  }
  void Boot(std::vector<std::string> prefs = {}) {
    game_.reset();  // one harness at a time
    GameHarness::Options o;
    o.prefs = std::move(prefs);
    o.width = screenWidth_;
    o.height = screenHeight_;
    game_ = std::make_unique<GameHarness>(o);
    ASSERT_TRUE(game_->booted()) << game_->bootError();
    game_->Wait(7);
    ASSERT_NE(UIController::Existing(), nullptr);
    ASSERT_TRUE(hub()->IsMenuBuilt());
  }

  // Into `checkpoint` through the menu's way in, until the battle runs.
  void Enter(int checkpoint) {
    store()->Stamina(100);
    ASSERT_TRUE(hub()->OnPlayAtCheckpoint(checkpoint, false, IngameData{}));
    for (int i = 0; i < 6 * 60 && hub()->IsEnteringBattle(); ++i) game().Frames(1);
    ASSERT_TRUE(GameplayController::Existing() != nullptr && GameplayController::Existing()->isIngame);
  }

  // The screen the next Boot uses.
  void ScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

  GameHarness& game() { return *game_; }
  static UIController* hub() { return UIController::Instance(); }
  static DataManager* store() { return DataManager::Instance(); }

  // Whether a button of the menu (or the holder it sits in) shows.
  static bool Shown(const Ref<UIButton>& button) {
    const UIButton* b = button.Get();
    return b != nullptr && b->gameObject()->activeInHierarchy();
  }
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeInHierarchy(); }
  // Whether a screen is up (shown, closing or not).
  static bool Up(const ScreenController* screen) { return screen != nullptr && screen->gameObject()->activeSelf(); }

  // Closes the reward popup when a hand-out opened it: it credits what it shows on its close.
  void ClaimRewards() {
    const RewardUIController* popup = hub()->RewardUIController.Get();
    if (popup == nullptr || !popup->IsOpen()) return;
    game().Wait(0.5);  // its close button answers once the popup has opened
    game().Run("click UIController/RewardUIController/Window/BtnClose");
    game().Wait(0.5);
  }

  static std::vector<nlohmann::json> Events(const std::string& name) { return AnalyticsEvents::Named(name); }

 private:
  std::unique_ptr<GameHarness> game_;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
};
