// The way into a battle: stamina paid, the stamina window, and the resume question's confirm.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "battle/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "state/DataManager.h"
#include "tests/support/GameHarness.h"
#include "ui/UIController.h"

namespace {
struct FakeStaminaWindow : Component, StaminaWindow {
  int opened = 0;
  void OnOpen() override { ++opened; }
};

GameHarness::Options At(std::vector<std::string> prefs = {}) {
  GameHarness::Options o;
  prefs.push_back("PP_DONE_TUT=1");  // no first-battle tutorial pausing the game
  o.prefs = std::move(prefs);
  return o;
}

TEST(PlayAtCheckpointTest, StaminaIsPaidOnlyWhenThereIsEnoughAndABattleToEnter) {
  GameHarness game(At());
  ASSERT_TRUE(game.booted()) << game.bootError();
  game.Wait(7);  // past the loading screen into the main scene
  DataManager* store = DataManager::Instance();
  UIController* screens = UIController::Instance();
  GameplayController* battle = GameplayController::Existing();
  ASSERT_NE(battle, nullptr) << "the main scene holds the battle driver";
  const IngameData none;

  auto* window = GameObject::Create("BuyStamina")->AddComponent<FakeStaminaWindow>();
  struct Case {
    int stamina;
    bool entered;
    int staminaAfter;
    int windowOpens;
  };
  for (const Case c : {Case{9, false, 9, 1}, Case{10, true, 0, 0}, Case{25, true, 15, 0}}) {
    store->Stamina(c.stamina);
    window->opened = 0;
    battle->isIngame = false;
    battle->currentCheckpoint = 0;
    EXPECT_EQ(screens->OnPlayAtCheckpoint(3, false, none), c.entered) << c.stamina;
    EXPECT_EQ(store->Stamina(), c.staminaAfter) << c.stamina;
    EXPECT_EQ(window->opened, c.windowOpens) << c.stamina;
    // The battle starts 0.5 s later, even while the game is paused.
    Time::SetTimeScale(0);
    game.Wait(0.4);
    EXPECT_FALSE(battle->isIngame) << c.stamina;
    game.Wait(0.2);
    EXPECT_EQ(battle->isIngame, c.entered) << c.stamina;
    EXPECT_EQ(battle->currentCheckpoint, c.entered ? 3 : 0) << c.stamina;
    Time::SetTimeScale(1);
  }

  // Without a battle driver in the scene nothing is paid.
  Object::Destroy(battle->gameObject());
  game.Frames(1);
  store->Stamina(30);
  EXPECT_FALSE(screens->OnPlayAtCheckpoint(2, false, none));
  EXPECT_EQ(store->Stamina(), 30) << "nothing is paid for a battle that cannot start";
}

TEST(PlayAtCheckpointTest, ConfirmingTheResumeQuestionEntersTheSavedRunWithoutBankingIt) {
  nlohmann::json record;
  record["Gold"] = 900;
  record["CheckPoint"] = 3;
  record["IsIngame"] = true;
  record["IngameData"] = {{"currentCheckpoint", 2}, {"currentStage", 1}};
  record["Stamina_"] = 50;
  record["LastOffline"] = "2026-03-10T10:00:00+00:00";
  GameHarness game(At({"PP_PLAYER_DATA=text:" + record.dump(), "PP_INGAME_GOLD=400", "PP_INGAME_GEM=6"}));
  ASSERT_TRUE(game.booted()) << game.bootError();
  game.Wait(7);  // the main scene loads and asks
  game.Run("click NoticeUIController/Window/ConfirmCancel/BtnConfirm");
  game.Wait(1);
  DataManager* store = DataManager::Instance();
  GameplayController* battle = GameplayController::Existing();
  ASSERT_NE(battle, nullptr);
  EXPECT_TRUE(battle->isIngame);
  EXPECT_EQ(battle->currentCheckpoint, 2) << "the snapshot's checkpoint, whatever the question passes";
  EXPECT_EQ(battle->currentStage, 1) << "the saved snapshot goes along";
  EXPECT_EQ(store->Stamina(), 40);
  EXPECT_EQ(store->InGameGem(), 6) << "an entered run keeps its gems for the battle";
  EXPECT_EQ(store->Gold, 900);
}
}  // namespace
