#pragma once
// The real game booted headless into its main scene, with stand-ins for the screens the
// battle reaches, and small helpers to enter a checkpoint, watch the spawner and kill what
// it brings.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/BattleAds.h"
#include "battle/BattleDisplay.h"
#include "battle/GameOverScreen.h"
#include "battle/GameplayController.h"
#include "battle/LoadingOverlay.h"
#include "battle/PlayerController.h"
#include "battle/ReviveOffer.h"
#include "battle/Shooter.h"
#include "battle/StageTrack.h"
#include "battle/StarIngameDisplay.h"
#include "battle/enemies/EnemyController.h"
#include "battle/enemies/SpawnPoint.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/services/Analytics.h"
#include "tests/support/AnalyticsEvents.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "tests/support/GameHarness.h"
#include "ui/UIController.h"

// Records what the battle shows.
class FakeBattleScreens : public Component,
                          public BattleDisplay,
                          public StageTrack,
                          public StarIngameDisplay,
                          public GameOverScreen,
                          public ReviveOffer,
                          public BattleAds {
 public:
  int inGameUI = 0, manaSkillZone = 0, warnings = 0, shieldBarWarnings = 0, hpBars = 0;
  std::vector<int> countUps;
  std::string txtGold;
  float stageFill = -1.f;
  std::vector<int> lastStageLooks;
  std::vector<StageTrackView> tracks;
  std::vector<int> starQty;
  std::vector<bool> starPauses;
  std::vector<bool> results;  // SetupEvent's gameover
  int reviveOffers = 0, reviveCloses = 0;
  int banners = 0, bannerHides = 0, interstitials = 0;

  void ShowInGameUI() override { ++inGameUI; }
  void ShowManaSkillZone() override { ++manaSkillZone; }
  void SetupIngameSkillInventory(int, ManaSkillType, bool, bool, bool) override {}
  void SetTxtGold(const std::string& text) override { txtGold = text; }
  void SetStageFill(float fill) override { stageFill = fill; }
  void SetHPProgress() override { ++hpBars; }
  void OnShowWarning(bool withShieldBar) override {
    ++warnings;
    if (withShieldBar) ++shieldBarWarnings;
  }
  void IncreaseInGameGold(int qty) override { countUps.push_back(qty); }
  void ShowLastStageCheckpoint(int look) override { lastStageLooks.push_back(look); }
  void UpdateStageCheckpoint(const StageTrackView& view) override { tracks.push_back(view); }
  void SetupData(int, StarConditionType, int) override {}
  void ShowStarIcon(StarConditionType) override {}
  void AddQty(int qty) override { starQty.push_back(qty); }
  void PauseResumeStarIngame(bool pause) override { starPauses.push_back(pause); }
  void SetupEvent(bool gameover) override { results.push_back(gameover); }
  void SetupData() override { ++reviveOffers; }
  void OnClose() override { ++reviveCloses; }
  void ShowBanner() override { ++banners; }
  void HideBanner() override { ++bannerHides; }
  void ShowInterstitial() override { ++interstitials; }
};

// Stands in for the loading overlay so that leaving does not reload the scene.
class FakeLoadingOverlay : public Component, public LoadingOverlay {
 public:
  int loads = 0;
  void LoadingMainMenu() override { ++loads; }
};

class BattleTest : public ::testing::Test {
 public:
  static std::vector<EnemyController*> Live() {
    std::vector<EnemyController*> live;
    for (const auto& ref : SpawnPointController::Instance()->CurrentEnemy) {
      if (EnemyController* ec = ref.Get()) live.push_back(ec);
    }
    return live;
  }

 protected:
  static GameHarness::Options Options(std::vector<std::string> prefs = {}, int width = 1280, int height = 720) {
    GameHarness::Options o;
    o.width = width;
    o.height = height;
    prefs.push_back("PP_DONE_TUT=1");  // no first-battle tutorial pausing the game
    o.prefs = std::move(prefs);
    return o;
  }

  // Boots into the main scene with the battle's screens stood in for.
  void Boot(std::vector<std::string> prefs = {}, int width = 1280, int height = 720) {
    game_.reset();  // one harness at a time
    game_ = std::make_unique<GameHarness>(Options(std::move(prefs), width, height));
    ASSERT_TRUE(game_->booted()) << game_->bootError();
    game_->Wait(7);
    ASSERT_NE(GameplayController::Existing(), nullptr);
    screens = GameObject::Create("FakeBattleScreens")->AddComponent<FakeBattleScreens>();
    // The stand-ins take the place of the screen hub's battle display.
    battle()->display.Set(screens);
    battle()->stageTrack.Set(screens);
    battle()->stars.Set(screens);
    battle()->revive.Set(screens);
    battle()->result.Set(screens);
    battle()->ads.Set(screens);
    DataManager::Instance()->Stamina(100);
  }

  GameHarness& game() { return *game_; }
  static GameplayController* battle() { return GameplayController::Instance(); }
  static SpawnPointController* spawner() { return SpawnPointController::Instance(); }
  static PlayerController* hero() { return PlayerController::Instance(); }
  static DataManager* store() { return DataManager::Instance(); }

  // Into a checkpoint the way the menu goes: stamina, then 0.5 s later the transition (the
  // cloud, the camera widening), then OnStart.
  void Enter(int checkpoint) {
    ASSERT_TRUE(UIController::Instance()->OnPlayAtCheckpoint(checkpoint, false, IngameData{}));
    WaitForBattle();
  }

  void WaitForBattle() {
    for (int i = 0; i < 6 * 60 && UIController::Instance()->IsEnteringBattle(); ++i) game_->Frames(1);
    ASSERT_FALSE(UIController::Instance()->IsEnteringBattle());
    ASSERT_TRUE(battle()->isIngame);
  }

  static void KillLive() {
    for (EnemyController* ec : Live()) ec->Dead(false, false);
  }

  // Steps until every entry of the current wave is on the field (or the time runs out).
  void WaitAllSpawned(double most = 30) {
    for (double t = 0; t < most && spawner()->mobSpawned < static_cast<int>(spawner()->waveData.size()); t += 1.0 / 60)
      game_->Frames(1);
  }

  static std::vector<nlohmann::json> Events(const std::string& name) { return AnalyticsEvents::Named(name); }

  FakeBattleScreens* screens = nullptr;

 private:
  std::unique_ptr<GameHarness> game_;
};
