// The way into a battle: stamina paid, the stamina window, and the resume question's confirm.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "state/DataManager.h"
#include "tests/support/GameHarness.h"
#include "ui/UIController.h"

namespace {
struct FakeBattle : Component, BattleEntry {
  int entries = 0;
  int checkpoint = 0;
  bool continuee = false;
  int stage = -1;
  void EnterBattle(int cp, bool cont, const IngameData& data) override {
    ++entries;
    checkpoint = cp;
    continuee = cont;
    stage = data.currentStage;
  }
};

struct FakeStaminaWindow : Component, StaminaWindow {
  int opened = 0;
  void OnOpen() override { ++opened; }
};

GameHarness::Options At(std::vector<std::string> prefs = {}) {
  GameHarness::Options o;
  o.prefs = std::move(prefs);
  return o;
}

TEST(PlayAtCheckpointTest, StaminaIsPaidOnlyWhenThereIsEnoughAndABattleToEnter) {
  GameHarness game(At());
  ASSERT_TRUE(game.booted()) << game.bootError();
  game.Wait(7);  // past the loading screen into the main scene
  DataManager* store = DataManager::Instance();
  UIController* screens = UIController::Instance();
  const IngameData none;

  store->Stamina(30);
  EXPECT_FALSE(screens->OnPlayAtCheckpoint(2, false, none)) << "no battle in the scene yet";
  EXPECT_EQ(store->Stamina(), 30) << "nothing is paid for a battle that cannot start";

  auto* battle = GameObject::Create("Battle")->AddComponent<FakeBattle>();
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
    battle->entries = 0;
    EXPECT_EQ(screens->OnPlayAtCheckpoint(3, false, none), c.entered) << c.stamina;
    EXPECT_EQ(store->Stamina(), c.staminaAfter) << c.stamina;
    EXPECT_EQ(window->opened, c.windowOpens) << c.stamina;
    // The battle starts 0.5 s later, even while the game is paused.
    Time::SetTimeScale(0);
    game.Wait(0.4);
    EXPECT_EQ(battle->entries, 0) << c.stamina;
    game.Wait(0.2);
    EXPECT_EQ(battle->entries, c.entered ? 1 : 0) << c.stamina;
    Time::SetTimeScale(1);
  }
  EXPECT_EQ(battle->checkpoint, 3);
  EXPECT_FALSE(battle->continuee);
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
  game.Wait(6);  // the main scene loads and asks
  auto* battle = GameObject::Create("Battle")->AddComponent<FakeBattle>();
  game.Wait(1);
  game.Run("click NoticeUIController/Window/ConfirmCancel/BtnConfirm");
  game.Wait(1);
  DataManager* store = DataManager::Instance();
  EXPECT_EQ(battle->entries, 1);
  EXPECT_EQ(battle->checkpoint, 1) << "the resume enters with checkpoint 1, as the question does";
  EXPECT_TRUE(battle->continuee);
  EXPECT_EQ(battle->stage, 1) << "the saved snapshot goes along";
  EXPECT_EQ(store->Stamina(), 40);
  EXPECT_EQ(store->InGameGem(), 6) << "an entered run keeps its gems for the battle";
  EXPECT_EQ(store->Gold, 900);
}
}  // namespace
