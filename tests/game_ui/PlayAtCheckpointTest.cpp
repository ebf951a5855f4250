// The way into a battle: Play pays 10 stamina, the cloud covers the menu going away, the
// camera widens from 10 to 24 units, then the battle starts; too little stamina opens the
// stamina dialog; the resume question enters the saved battle; the first battle ever stops
// under the controls overlay.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "battle/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/io/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "services/Battlefield.h"
#include "services/GamePlayResource.h"
#include "services/MatchWidth.h"
#include "services/SoundController.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/CurrencyUIController.h"
#include "ui/TutorialUIController.h"
#include "ui/store/BuyStaminaUIController.h"

namespace {
// Each call to battle() looks the driver up again, so no pointer outlives a driver that a test
// destroys. A test clicks Play or calls the hub, then waits here before it reads the battle's
// state.
class PlayTest : public MenuTest {
 protected:
  static GameplayController* battle() { return GameplayController::Existing(); }
  // Until the way in is over (the battle has started), at most `seconds`.
  void WaitForBattle(double seconds = 6) {
    // Runs one frame at a time, at most 6 x 60 = 360 by default, and stops on the first frame
    // where the hub is no longer entering. Running out of frames raises no failure, so callers
    // check isIngame themselves. If no entry has begun, it returns without running a frame.
    for (int i = 0; i < seconds * 60 && hub()->IsEnteringBattle(); ++i) game().Frames(1);
  }
};
}  // namespace

TEST_F(PlayTest, PlayPaysTenStaminaAndTheTransitionEntersTheFrontierCheckpoint) {
  nlohmann::json record = Record();
  record["CheckPoint"] = 2;
  record["Stamina_"] = 30;
  // The preference marks the controls overlay as already shown. Without it the battle would stop
  // under that overlay, as the last test here expects.
  Boot(record, {"PP_DONE_TUT=1"});
  game().Run("click UIController/MainMenuUI/Bottom/btnPlay");
  // 30 - 10 = 20 is already paid right after the tap, long before the battle starts.
  EXPECT_EQ(store()->Stamina(), 20);
  EXPECT_TRUE(hub()->btnPlay->IsSuspended()) << "Play does not take a second tap";
  // A second payment would leave 10, so the unchanged 20 shows that the suspended button swallowed
  // this tap.
  game().Run("click UIController/MainMenuUI/Bottom/btnPlay");
  EXPECT_EQ(store()->Stamina(), 20);

  // 0.5 s later the cloud comes and the menu goes; the battle waits for the camera.
  game().Wait(0.45);
  // The two waits bracket the half second: at 0.45 s the cloud is still hidden, at 0.55 s it is
  // there.
  EXPECT_FALSE(hub()->CloudAnim->gameObject()->activeSelf());
  game().Wait(0.1);
  EXPECT_TRUE(hub()->CloudAnim->gameObject()->activeSelf());
  EXPECT_EQ(hub()->AnimMainMenu->currentStateName(), "MainMenuPopdown");
  EXPECT_FLOAT_EQ(hub()->CanvasScaler->matchWidthOrHeight, 0);
  game().Wait(0.5);
  EXPECT_FALSE(hub()->MainMenuUI->activeSelf());
  // Sampled about 1.05 s after the tap. Both bounds are strict, so the checks pass only while the
  // camera is between its two widths, not before it starts or after it ends.
  const float widening = hub()->MatchWidth->sceneWidth;
  EXPECT_GT(widening, Battlefield::kMenuWidth);
  EXPECT_LT(widening, Battlefield::kBattleWidth);
  EXPECT_FALSE(battle()->isIngame);
  game().Wait(1);
  // 0.45 + 0.1 + 0.5 + 1 = 2.05 s since the tap, just past the cloud's end at 0.5 + 1.5 = 2 s.
  EXPECT_FALSE(hub()->CloudAnim->gameObject()->activeSelf()) << "the cloud goes 1.5 s after it came";

  // (24 - 10) / 5 = 2.8 s of widening after the menu went.
  WaitForBattle();
  // Fatal, because the wait may have run out and the checks below describe a running battle.
  ASSERT_TRUE(battle()->isIngame);
  EXPECT_EQ(battle()->currentCheckpoint, 2);
  EXPECT_FLOAT_EQ(hub()->MatchWidth->sceneWidth, Battlefield::kBattleWidth);
  EXPECT_EQ(Camera::main()->position(), Vec2(0, 0));
  EXPECT_NEAR(Camera::main()->ViewSize().x, Battlefield::kBattleWidth, 1e-3);
  EXPECT_TRUE(hub()->InGameUI->activeInHierarchy()) << "the battle shows its display";
  EXPECT_FALSE(hub()->CurrencyUIController->gameObject()->activeSelf());
  EXPECT_EQ(GamePlayResource::Instance()->Canvas.Get(), hub()->gameObject()) << "floating texts go on the hub";
  EXPECT_FLOAT_EQ(SoundController::Instance()->BGM.volume(), 0.7f);
}

TEST_F(PlayTest, TooLittleStaminaOpensTheStaminaDialogAndPaysNothing) {
  Boot(std::vector<std::string>{"PP_DONE_TUT=1"});
  BuyStaminaUIController* dialog = hub()->BuyStaminaUIController.Get();
  ASSERT_NE(dialog, nullptr);
  // One below the price; the end of the test tries exactly 10, so the two values pin the limit.
  store()->Stamina(9);
  game().Run("click UIController/MainMenuUI/Bottom/btnPlay");
  EXPECT_TRUE(dialog->IsOpen());
  EXPECT_EQ(store()->Stamina(), 9);
  EXPECT_TRUE(hub()->btnPlay->IsSuspended()) << "the stamina dialog releases Play when it closes";
  // Long enough for a wrongly started entry to finish: the menu is gone by about 1.05 s and the
  // widening takes 2.8 s, 3.85 s together.
  game().Wait(4);
  EXPECT_FALSE(battle()->isIngame);
  EXPECT_TRUE(hub()->MainMenuUI->activeSelf());

  // Closing the dialog gives Play back once it has gone.
  game().Run("click UIController/BuyStaminaUIController/Window/BtnClose");
  // The tap only starts the closing. Play stays suspended until the dialog is gone, which the next
  // wait covers.
  EXPECT_TRUE(hub()->btnPlay->IsSuspended());
  game().Wait(0.4);
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  EXPECT_FALSE(hub()->btnPlay->IsSuspended());

  // Exactly 10 is enough.
  store()->Stamina(10);
  game().Run("click UIController/MainMenuUI/Bottom/btnPlay");
  EXPECT_EQ(store()->Stamina(), 0);
  WaitForBattle();
  EXPECT_TRUE(battle()->isIngame);
  EXPECT_EQ(battle()->currentCheckpoint, 1);
}

TEST_F(PlayTest, WithoutABattleDriverNothingIsPaid) {
  Boot(std::vector<std::string>{"PP_DONE_TUT=1"});
  Object::Destroy(battle()->gameObject());
  game().Frames(1);
  store()->Stamina(30);
  // Called directly instead of through the button, to read the returned refusal. With 30 stamina
  // in store, the refusal can't come from a lack of stamina.
  EXPECT_FALSE(hub()->OnPlayAtCheckpoint(2, false, IngameData{}));
  EXPECT_EQ(store()->Stamina(), 30);
  EXPECT_FALSE(hub()->IsEnteringBattle());
}

TEST_F(PlayTest, ConfirmingTheResumeQuestionEntersTheSavedBattleAtItsStage) {
  nlohmann::json record = Record();
  record["Gold"] = 900;
  record["CheckPoint"] = 3;
  record["IsIngame"] = true;
  // The snapshot names checkpoint 2 while the record stands at 3, so the checks below can tell
  // which of the two the battle took.
  record["IngameData"] = {{"currentCheckpoint", 2}, {"currentStage", 1}};
  record["Stamina_"] = 50;
  Boot(record, {"PP_DONE_TUT=1", "PP_INGAME_GOLD=400", "PP_INGAME_GEM=6"});
  game().Run("click NoticeUIController/Window/ConfirmCancel/BtnConfirm");
  // Resuming costs the same as a fresh start: 50 - 10 = 40.
  EXPECT_EQ(store()->Stamina(), 40);
  WaitForBattle();
  ASSERT_TRUE(battle()->isIngame);
  EXPECT_EQ(battle()->currentCheckpoint, 2) << "the snapshot's checkpoint, whatever the question passes";
  EXPECT_EQ(battle()->currentStage, 1) << "the saved snapshot goes along";
  EXPECT_EQ(store()->InGameGem(), 6) << "an entered run keeps its gems for the battle";
  // The 400 in PP_INGAME_GOLD is not added to the player's own gold on entering.
  EXPECT_EQ(store()->Gold, 900);
  // The label is the checkpoint's start stage plus 2, one more than start stage plus the saved
  // stage 1. With a start stage of 10 it would read "Stage 12".
  EXPECT_EQ(hub()->TxtStage->text(), "Stage " + std::to_string(GamePlayResource::Instance()->GetStartStage(2) + 2));
}

TEST_F(PlayTest, TheFirstBattleEverStopsUnderTheControlsOverlay) {
  Boot();
  game().Run("click UIController/MainMenuUI/Bottom/btnPlay");
  WaitForBattle();
  // The battle counts as started although the overlay holds the time at 0, so the wait ends
  // normally.
  ASSERT_TRUE(battle()->isIngame);
  TutorialUIController* overlay = hub()->TutorialUIController.Get();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->IsOpen());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  EXPECT_FLOAT_EQ(hub()->CanvasScaler->matchWidthOrHeight, 1) << "it covers the whole screen";
  game().Wait(0.2);
  EXPECT_FALSE(overlay->BtnClose->gameObject()->activeSelf()) << "the close button waits 3 s";
  EXPECT_EQ(overlay->OverlayAnim->currentStateName(), "open");
  game().Wait(0.3);
  EXPECT_EQ(overlay->OverlayAnim->currentStateName(), "loop") << "real time runs while the game stands still";
  game().Wait(2.6);
  // 0.2 + 0.3 + 2.6 = 3.1 s since the wait began, just past the button's 3 s.
  ASSERT_TRUE(overlay->BtnClose->gameObject()->activeSelf());
  // The preference is written while the overlay is still open, before the player closes it.
  EXPECT_EQ(Preferences::GetInt("PP_DONE_TUT", 0), 1) << "shown once";

  game().Run("click UIController/TutorialUIController/Card/BtnClose");
  EXPECT_EQ(overlay->OverlayAnim->currentStateName(), "close");
  // The game stays stopped while the closing animation plays; time returns once the overlay has
  // gone.
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  game().Wait(0.4);
  EXPECT_FALSE(overlay->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "closing gives the time back";
  EXPECT_FLOAT_EQ(hub()->CanvasScaler->matchWidthOrHeight, 0);
}
