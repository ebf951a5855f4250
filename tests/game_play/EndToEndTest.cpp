// A player's way through the game as built, from a fresh data folder, through the real
// screens and the saved record: the first start with the controls tutorial and the first
// checkpoint won with its stars, the stage-reward ladder claimed, a lost battle with the
// revive offer and the result, a battle cut short by a
// crash and resumed, and every return to the menu saved and found again at the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/sys/Log.h"
#include "state/DataManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"
#include "ui/RewardStageUIController.h"
#include "ui/RewardUIController.h"
#include "ui/TutorialUIController.h"
#include "ui/UIController.h"
#include "platform/ui/UiCommands.h"

namespace {
constexpr const char* kLadderButton = "click UIController/MainMenuUI/Bottom/btnStageReward";
constexpr const char* kClaim = "click UIController/RewardStageUIController/Window/Offer/ClaimHolder/BtnClaim";
constexpr const char* kClosePopup = "click UIController/RewardUIController/Window/BtnClose";
constexpr const char* kResultTap = "GameOverUIController/BtnTapTo";
constexpr const char* kResume = "click NoticeUIController/Window/ConfirmCancel/BtnConfirm";

GameHarness::Options InFolder(const std::string& dir, bool autoplay, std::vector<std::string> prefs = {}) {
  GameHarness::Options o;
  o.dataDir = dir;
  o.autoplay = autoplay;
  o.prefs = std::move(prefs);
  return o;
}

DataManager* store() { return DataManager::Existing(); }
bool Loaded() { return store() != nullptr && store()->IsLoaded(); }
bool MenuReady() { return Loaded() && AutoPlayer::TakesTap(AutoPlayer::kPlayButton); }
bool InBattle() {
  const GameplayController* b = GameplayController::Existing();
  return b != nullptr && b->isIngame;
}
bool Shown(const char* path) {
  const GameObject* go = UiCommands::FindByPath(path);
  return go != nullptr && go->activeInHierarchy();
}
bool TutorialShown() {
  const UIController* hub = UIController::Existing();
  return hub != nullptr && hub->TutorialUIController.Get() != nullptr &&
         hub->TutorialUIController->gameObject()->activeInHierarchy();
}
}  // namespace

TEST(EndToEndTest, AFirstStartTeachesTheControlsWinsCheckpointOneAndTheLadderPaysOnce) {
  const std::string dir = TempDir::Make("journey");
  {
    GameHarness game(InFolder(dir, true));
    ASSERT_TRUE(game.booted()) << game.bootError();
    // The very first battle opens on the controls, the game standing still behind them.
    ASSERT_TRUE(game.WaitUntil(TutorialShown, 30));
    EXPECT_EQ(Time::timeScale(), 0.f);
    // The bot closes it once its button shows, and wins the checkpoint.
    ASSERT_TRUE(game.WaitUntil([] { return !TutorialShown() && Time::timeScale() == 1.f; }, 10));
    ASSERT_TRUE(game.WaitUntil([] { return Loaded() && store()->CheckPoint == 2 && !InBattle(); }, 240));
  }
  const auto starsOf = [](int checkpoint) { return store()->ChapterStars.at(0).CheckpointStars.at(checkpoint - 1); };
  int gold = 0;
  {
    GameHarness game(InFolder(dir, false));
    ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
    EXPECT_EQ(store()->CheckPoint, 2) << "the won checkpoint was saved";
    EXPECT_GE(starsOf(1), 1) << "with its stars";
    EXPECT_EQ(starsOf(2), 0);
    EXPECT_FALSE(store()->IsIngame);
    // The ladder's first step was reached by the win and pays its coins once.
    game.Run(kLadderButton);
    game.Frames(2);
    const RewardStageUIController* ladder = UIController::Existing()->RewardStageUIController.Get();
    ASSERT_TRUE(ladder->IsOpen());
    EXPECT_GE(ladder->Stage, 0);
    EXPECT_EQ(ladder->StageClaimed, -1);
    const int coins = ladder->valueToEarn * 100;
    gold = store()->Gold;
    game.Run(kClaim);
    const RewardUIController* popup = UIController::Existing()->RewardUIController.Get();
    ASSERT_TRUE(game.WaitUntil([popup] { return popup->IsOpen(); }, 5));
    game.Frames(4);
    game.Run(kClosePopup);
    game.Wait(1.5);
    EXPECT_EQ(store()->Gold, gold + coins);
    gold = store()->Gold;
  }
  // The claim and its coins were saved on the way out.
  GameHarness game(InFolder(dir, false));
  ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
  EXPECT_EQ(store()->Gold, gold);
  ASSERT_FALSE(store()->StageClaimed.empty());
  EXPECT_EQ(store()->StageClaimed[0], 0);
  EXPECT_FALSE(TutorialShown());
}

TEST(EndToEndTest, ALostBattleOffersTheReviveThenTheResultLeadsBackToTheMenu) {
  const std::string dir = TempDir::Make("loss");
  {
    GameHarness game(InFolder(dir, false, {"PP_DONE_TUT=1"}));
    ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
    game.Run(std::string("click ") + AutoPlayer::kPlayButton);
    ASSERT_TRUE(game.WaitUntil(InBattle, 10));
    PlayerController* hero = PlayerController::Existing();
    hero->GetHurt(hero->hp + 1000, nullptr, true, false);
    ASSERT_TRUE(hero->dead);
    // 3 s after the death the offer; its countdown, untouched, declines it.
    ASSERT_TRUE(game.WaitUntil([] { return Shown("ReviveUIController"); }, 5));
    ASSERT_TRUE(game.WaitUntil([] { return AutoPlayer::TakesTap(kResultTap); }, 10));
    EXPECT_FALSE(Shown("ReviveUIController"));
    EXPECT_TRUE(Shown("GameOverUIController/Window/LoseLook"));
    game.Run(std::string("click ") + kResultTap);
    ASSERT_TRUE(game.WaitUntil(MenuReady, 10));
    EXPECT_FALSE(InBattle());
    EXPECT_EQ(store()->CheckPoint, 1);
  }
  GameHarness game(InFolder(dir, false));
  ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
  EXPECT_FALSE(store()->IsAskingToResume()) << "a lost battle is not offered again";
  EXPECT_EQ(store()->CheckPoint, 1);
}

// A child plays checkpoints 1 and 2 by itself, goes to the background in the middle of the
// second one's second stage (which saves) and dies there, as the system would end it.
TEST(EndToEndTest, ABattleCutShortByACrashIsResumedAtItsStage) {
  const std::string dir = TempDir::Make("resume");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetEchoToStderr(false);
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.dataDir = dir;
    options.seed = 3;
    options.startTime = "2026-03-10T10:00:00+00:00";
    options.prefs = {"PP_DONE_TUT=1"};
    GameApp app(options);
    std::string error;
    if (!app.Boot(error)) ::_exit(3);
    for (long long frame = 0; frame < 60LL * 600; ++frame) {
      app.StepFrame();
      const GameplayController* battle = GameplayController::Existing();
      if (battle != nullptr && battle->isIngame && battle->currentCheckpoint == 2 && battle->currentStage == 1 &&
          !battle->hasClearLevel) {
        app.StepFrame();
        Engine::EnterBackground();
        ::_exit(0);  // no quit handler, no save but the background's
      }
    }
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child never reached the second stage";

  GameHarness game(InFolder(dir, false));
  ASSERT_TRUE(game.booted()) << game.bootError();
  ASSERT_TRUE(game.WaitUntil([] { return Loaded(); }, 10));
  EXPECT_TRUE(store()->IsAskingToResume());
  // The question, then the battle again at the stage it was left in.
  ASSERT_TRUE(game.WaitUntil([] { return AutoPlayer::TakesTap("NoticeUIController/Window/ConfirmCancel/BtnConfirm"); }, 20));
  game.Run(kResume);
  ASSERT_TRUE(game.WaitUntil(InBattle, 10));
  EXPECT_EQ(GameplayController::Existing()->currentCheckpoint, 2);
  EXPECT_EQ(GameplayController::Existing()->currentStage, 1);
}
