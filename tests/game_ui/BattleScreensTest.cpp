// The battle's end and its pause as a player meets them: the result panel after the last
// stage (stars, the frontier moving on, the stage record) or after the hero is lost (the
// offers and the easier difficulty losses bring); the revive offer once per visit, paid by
// gems or by a video, declined by its countdown; and the pause screen with its statistics,
// its counter, retry and home.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/Shooter.h"
#include "data/Constants.h"
#include "platform/core/Time.h"
#include "platform/io/Preferences.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/Analytics.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/AdsManager.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/battle/GameOverUIController.h"
#include "ui/battle/PauseUIController.h"
#include "ui/battle/ReviveUIController.h"
#include "ui/battle/StarIngameItem.h"
#include "ui/store/BuyGemUIController.h"

namespace {
// The helpers run in the order of a visit: BootAt, Enter, then WinTheCheckpoint or Die, and
// TapAndReturn back to the menu. The static getters look their object up again at each call, so a
// test can go on using them after the scene reload has replaced the objects. A fatal ASSERT inside
// a helper leaves only that helper, and the test body then carries on after the call.
class BattleScreensTest : public MenuTest {
 protected:
  static GameplayController* battle() { return GameplayController::Existing(); }
  static PlayerController* hero() { return PlayerController::Existing(); }
  static GameOverUIController* result() { return hub()->GameOverUIController.Get(); }
  static ReviveUIController* revive() { return hub()->ReviveUIController.Get(); }
  static PauseUIController* pause() { return hub()->PauseUIController.Get(); }

  // A player at `frontier` (no tutorial to stop the battle), booted into the menu.
  void BootAt(int frontier, nlohmann::json record = ClaimedToday()) {
    // The record comes in by value, so writing the frontier here leaves the caller's copy as it
    // was.
    record["CheckPoint"] = frontier;
    Boot(record, {"PP_DONE_TUT=1"});
  }

  // Into `checkpoint` through the menu's way in.
  void Enter(int checkpoint) {
    // Stamina is set anew at each entry, so a test that enters several times starts every one from
    // the same 100.
    store()->Stamina(100);
    ASSERT_TRUE(hub()->OnPlayAtCheckpoint(checkpoint, false, IngameData{}));
    // The entry gets at most 360 frames and the loop stops as soon as it is over. An entry that
    // hangs therefore fails on isIngame instead of blocking the run.
    for (int i = 0; i < 6 * 60 && hub()->IsEnteringBattle(); ++i) game().Frames(1);
    ASSERT_TRUE(battle()->isIngame);
  }

  // The last stage cleared: its coins count up, then the result panel opens.
  void WinTheCheckpoint() {
    // The stage index is put at its maximum and then zero gold is added. The amount stays as it
    // was, but the call still sets off the end of the checkpoint, which opens the panel within
    // three frames.
    battle()->currentStage = battle()->maxStage;
    hub()->IncreaseInGameGold(0);
    game().Frames(3);
    ASSERT_TRUE(Up(result()));
  }

  // The hero dies; 3 s later the revive offer (or the losing result) opens.
  void Die() {
    hero()->Dead();
    // The extra 0.05 s carries the wait just past the 3 s delay, so the panel is already open when
    // the caller looks.
    game().Wait(3.05);
  }

  // The result's tap once it shows, then the scene reload that leaves the battle, up to the
  // new visit's menu.
  void TapAndReturn() {
    game().Wait(GameOverUIController::kTapAfterSeconds);
    ASSERT_TRUE(Shown(result()->BtnTapTo));
    game().Run("click UIController/GameOverUIController/BtnTapTo");
    game().Wait(3);
    // Existing() can be null while the scene reloads, so it is tested before IsMenuBuilt is asked.
    // The wait is bounded at 600 frames.
    for (int i = 0; i < 600 && !(UIController::Existing() && UIController::Existing()->IsMenuBuilt()); ++i)
      game().Frames(1);
    ASSERT_NE(UIController::Existing(), nullptr);
  }

  // Reads the stored text rather than the live store, so a test can tell a value that was saved
  // from one that only changed in memory. Parsing throws on empty or malformed text, which fails
  // the test.
  static nlohmann::json Saved() { return nlohmann::json::parse(Preferences::GetString(Constants::PP_PLAYER_DATA)); }

  // The pause button, then the screen's opening (its buttons grow into place). The ad
  // cool-down keeps the pause's interstitial out of the way.
  void OpenPause() {
    store()->ShowAdTime = 60;
    game().Run("click UIController/InGameUI/btnPause");
    ASSERT_TRUE(Up(pause()));
    game().Wait(0.4);
  }

  static AdNetworks& Ads() { return Services::Get().Ads(); }
  void WaitForTheAdToEnd() {
    // The limit is 1800 frames; an ad that never closes fails the assertion below instead of
    // looping forever.
    for (int i = 0; i < 60 * 30 && Ads().IsShowing(); ++i) game().Frames(1);
    ASSERT_FALSE(Ads().IsShowing());
  }
};
}  // namespace

// ---------------------------------------------------------------- formulas

TEST(ResultPanel, TheBeatenShareIsNotCapped) {
  // Early stages add 2 each to a base of 10: stage 0 gives 10, stage 1 gives 12 and stage 10 gives
  // 30. At that rate stage 140 would give 290, so 102 shows that growth slows down later but may
  // still pass 100.
  const struct {
    int stage, percent;
  } cases[] = {{10, 30}, {1, 12}, {140, 102}, {0, 10}};
  for (const auto& c : cases) EXPECT_EQ(GameOverUIController::BeatPercent(c.stage), c.percent) << c.stage;
}

// One star is earned for each threshold met. Ten headshots meet 5 and 10 but not 15, so 2 stars.
// Attacks work the other way round, fewer being better: 15 attacks are within 30 and 20 but not
// 10. An equal count is enough, as {15, 15, 14} gives 2. Gold of 999 misses 1000 but meets 500 and
// 100, so thresholds may stand in falling order. Time ignores the quantities and takes timeLeft as
// the stars, while the unlisted type 9 does not take its timeLeft of 3.
TEST(ResultPanel, StarsFromEachConditionType) {
  using T = StarConditionType;
  GameOverUIController::StarCounters counters;
  counters.headshot = 10;
  counters.rage = 3;
  counters.resistant = 40;
  counters.attack = 15;
  counters.gold = 999;
  const struct {
    T type;
    std::vector<int> qty;
    int timeLeft, stars;
  } cases[] = {
      {T::Headshot, {5, 10, 15}, 0, 2},     {T::Headshot, {11, 12, 13}, 3, 0},
      {T::Rage, {1, 3, 5}, 0, 2},           {T::Resistant, {10, 20, 40}, 0, 3},
      {T::AttackCount, {30, 20, 10}, 0, 2}, {T::AttackCount, {15, 15, 14}, 0, 2},
      {T::Gold, {1000, 500, 100}, 0, 2},    {T::Time, {60, 120, 180}, 2, 2},
      {T::Time, {60, 120, 180}, 0, 0},      {static_cast<T>(9), {0, -1, 5}, 3, 2},
  };
  for (const auto& c : cases) {
    StarCondition condition;
    condition.type = c.type;
    condition.qty = c.qty;
    EXPECT_EQ(GameOverUIController::StarsFor(condition, counters, c.timeLeft), c.stars)
        << static_cast<int>(c.type) << " " << c.qty[0];
  }
}

TEST(PauseScreen, StatisticsTexts) {
  // The attack speed bonus is cut to one decimal, not rounded: 0.35 gives 0.3 and 1.27 gives 1.2.
  // A zero decimal is dropped, so 1.0 reads "+1" and 0.05 reads "+0".
  EXPECT_EQ(PauseUIController::AtspText(0.35f), "+0.3");
  EXPECT_EQ(PauseUIController::AtspText(1.0f), "+1");
  EXPECT_EQ(PauseUIController::AtspText(1.27f), "+1.2");
  EXPECT_EQ(PauseUIController::AtspText(0.05f), "+0");
  // As a float 0.35 is stored slightly below its written value, so the conversion must still reach
  // 35 and not fall to 34.
  EXPECT_EQ(PauseUIController::PercentText(0.35f), "35%");
  EXPECT_EQ(PauseUIController::PercentText(1.5f), "150%");
  // Attack is cut to a whole number, so 20.9 does not become 21. The drop text below differs from
  // the others by the space after its plus sign.
  EXPECT_EQ(PauseUIController::AttackText(20.9f), "+20");
  EXPECT_EQ(PauseUIController::DropText(0.3f), "+ 30%");
}

TEST(ReviveOffer, TheGemCostFollowsTheSegment) {
  // The revive tests below build on these costs: for Fish, 15 gems pay 10 and leave 5, while 9
  // gems are one short.
  EXPECT_EQ(ReviveUIController::GemCostFor(UserPropertyType::Fish), 10);
  EXPECT_EQ(ReviveUIController::GemCostFor(UserPropertyType::ForeverFish), 10);
  EXPECT_EQ(ReviveUIController::GemCostFor(UserPropertyType::Dolphin), 20);
  EXPECT_EQ(ReviveUIController::GemCostFor(UserPropertyType::Whale), 30);
}

// ---------------------------------------------------------------- the result panel

TEST_F(BattleScreensTest, AWinAtTheFrontierUnlocksTheNextCheckpoint) {
  BootAt(3);
  Enter(3);
  store()->InGameGold(340);
  WinTheCheckpoint();
  // GetStartStage gives the number of stages before this checkpoint, so adding the stage within it
  // gives the running number that the panel shows.
  const int start = GamePlayResource::Instance()->GetStartStage(3);
  EXPECT_EQ(result()->TxtCheckpointDes->text(), "Cleared Checkpoint ");
  EXPECT_EQ(result()->TxtCheckpoint->text(), "3");
  EXPECT_EQ(result()->TxtStage->text(), std::to_string(start + battle()->maxStage)) << "the last stage's number";
  EXPECT_EQ(result()->TxtGold->text(), "340");
  EXPECT_EQ(result()->TxtChapter->text(), "Chapter 1");
  EXPECT_TRUE(result()->WinLook->activeSelf());
  EXPECT_TRUE(store()->FirstTimeOpenChest) << "checkpoint 3 won at the frontier gives the shop's first free chest";
  // Until the return to the menu the record still belongs to the checkpoint just won and stands at
  // its last stage. The return moves the frontier to 4 and sets the record back to 0, so this
  // check has to come before TapAndReturn.
  EXPECT_EQ(store()->MaxStage(), battle()->maxStage);
  EXPECT_FALSE(Shown(result()->BtnTapTo)) << "the tap waits 1.5 s";
  TapAndReturn();
  EXPECT_EQ(store()->CheckPoint, 4);
  EXPECT_EQ(Saved()["CheckPoint"], 4);
  EXPECT_EQ(Saved()["_MaxStage"], 0) << "the new frontier starts from its first stage";
}

TEST_F(BattleScreensTest, AWinBelowTheFrontierUnlocksNothingAndKeepsTheStageRecord) {
  nlohmann::json record = ClaimedToday();
  // The record starts at 1, neither the reset value 0 nor the maximum that a frontier win writes,
  // so either kind of wrong update would show.
  record["_MaxStage"] = 1;
  BootAt(5, record);
  Enter(2);
  WinTheCheckpoint();
  EXPECT_EQ(store()->MaxStage(), 1) << "a replay never raises the frontier's stage record";
  EXPECT_FALSE(store()->FirstTimeOpenChest);
  TapAndReturn();
  EXPECT_EQ(store()->CheckPoint, 5);
  EXPECT_EQ(Saved()["CheckPoint"], 5);
  EXPECT_EQ(Saved()["_MaxStage"], 1);
}

TEST_F(BattleScreensTest, AWonCheckpointKeepsItsBestStars) {
  BootAt(4);
  Enter(2);
  // The condition is replaced after Enter, so the stars depend on the numbers here and not on the
  // checkpoint's own data. Ten headshots meet 5 and 10 but not 15, which gives 2 stars.
  battle()->CurrentChapterStar.type = StarConditionType::Headshot;
  battle()->CurrentChapterStar.qty = {5, 10, 15};
  battle()->StarHeadShotCount(10);
  WinTheCheckpoint();
  EXPECT_EQ(result()->Stars(), 2);
  EXPECT_TRUE(result()->StarAnim->gameObject()->activeSelf());
  EXPECT_EQ(result()->StarAnim->currentStateName(), "2star");
  // Both lists count from zero, so checkpoint 2 of the first chapter is entry 1 of chapter 0.
  EXPECT_EQ(store()->ChapterStars[0].CheckpointStars[1], 2);
  EXPECT_EQ(Events("Win").size(), 0u) << "a stage's Win comes from the battle, not the panel";

  // The same checkpoint again with fewer stars: the stored count stays.
  result()->gameObject()->SetActive(false);
  battle()->StarHeadShotCount(5);
  // SetupEvent(false) fills the panel for a win, and true means a loss. Calling it directly scores
  // the battle again without a second visit: five headshots meet only the first threshold, and the
  // lower result must not overwrite the stored 2.
  result()->SetupEvent(false);
  EXPECT_EQ(result()->Stars(), 1);
  EXPECT_EQ(store()->ChapterStars[0].CheckpointStars[1], 2);
}

TEST_F(BattleScreensTest, TheTimeConditionCountsTheCountersStillRunning) {
  BootAt(4);
  Enter(2);
  battle()->CurrentChapterStar.type = StarConditionType::Time;
  // A counter earns its star while Qty has not gone past QtyMax. 70 is past 60 and is lost, 70 of
  // 120 still runs, and 180 of 180 counts because reaching the limit is not passing it. That makes
  // 2 stars.
  hub()->StarIngameItems[0]->Qty = 70;  // past its 60
  hub()->StarIngameItems[0]->QtyMax = 60;
  hub()->StarIngameItems[1]->Qty = 70;
  hub()->StarIngameItems[1]->QtyMax = 120;
  hub()->StarIngameItems[2]->Qty = 180;
  hub()->StarIngameItems[2]->QtyMax = 180;
  WinTheCheckpoint();
  EXPECT_EQ(result()->Stars(), 2);
}

TEST_F(BattleScreensTest, ALossReportsItsStageAndMakesRepeatedFirstStageLossesEasier) {
  nlohmann::json record = ClaimedToday();
  record["_DifficultCount"] = 0;
  BootAt(5, record);
  const int start = GamePlayResource::Instance()->GetStartStage(5);
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    Enter(5);
    store()->SkipReviveCount(0);
    // With the flag already set, the death skips the revive offer and leads straight to the
    // result.
    battle()->showRevive = true;  // the offer was already made
    Die();
    ASSERT_TRUE(Up(result()));
    EXPECT_FALSE(Up(revive()));
    EXPECT_EQ(result()->TxtCheckpointDes->text(), "Failed at Checkpoint ");
    // The hero falls in the first stage, index 0, and the shown number counts from one, hence
    // start + 1.
    EXPECT_EQ(result()->TxtStage->text(), std::to_string(start + 1));
    EXPECT_TRUE(result()->LoseLook->activeSelf());
    EXPECT_FALSE(result()->StarAnim->gameObject()->activeSelf()) << "no stars for a loss";
    if (attempt == 0) {
      // The first loss only starts the run: the count is 1, the in-a-row flag is set and the
      // difficulty stays 0. The second loss lowers the difficulty to -2 and clears the count, so a
      // new run is needed for the next step.
      EXPECT_EQ(store()->DifficultLoseCount(), 1);
      EXPECT_TRUE(store()->DifficultLoseRow);
      EXPECT_EQ(store()->DifficultCount(), 0);
      EXPECT_TRUE(store()->ShowStarterPack) << "the boost offer comes after a loss past checkpoint 3";
      EXPECT_EQ(store()->StarterPackTime, Constants::STARTER_PACK_SALE_TIME);
    } else {
      EXPECT_EQ(store()->DifficultCount(), -2) << "the second loss in a row lowers it at once";
      EXPECT_EQ(store()->DifficultLoseCount(), 0);
    }
    // Each loss counts towards the boost offer; the boost window the menu opens after the
    // first loss starts the count again.
    if (attempt == 1) {
      EXPECT_EQ(store()->CountShowStarterPack, 1) << "the menu offered the boost";
    }
    EXPECT_EQ(store()->CountShowStarterPackLose, 1);
    TapAndReturn();
  }
  const auto lost = Events("Lose");
  // Asserted before indexing, since lost[0] would not exist if no event had been reported.
  ASSERT_EQ(lost.size(), 2u);
  EXPECT_EQ(lost[0]["stage"], "lv" + std::to_string(start + 1));
  EXPECT_EQ(store()->CheckPoint, 5) << "a loss moves nothing on";
}

// ---------------------------------------------------------------- the revive offer

TEST_F(BattleScreensTest, TheReviveIsOfferedOncePaidByGems) {
  BootAt(2);
  Enter(2);
  // 15 gems pay for one revive at 10 and leave 5, so the balance shows that the price was taken
  // exactly once.
  store()->Gem = 15;
  Die();
  ASSERT_TRUE(Up(revive()));
  EXPECT_TRUE(battle()->showRevive);
  EXPECT_FALSE(revive()->IsGemOnly()) << "Fish with a video ready: both buttons";
  EXPECT_EQ(revive()->TxtReviveCost->text(), "10");
  EXPECT_EQ(revive()->SecondsShown(), 5);
  game().Wait(1.5);
  EXPECT_EQ(revive()->SecondsShown(), 4);
  game().Run("click UIController/ReviveUIController/Window/Buttons/BtnGem");
  EXPECT_EQ(store()->Gem, 5);
  EXPECT_FALSE(Up(revive())) << "it hides at once";
  // The offer hides in the click itself, while the hero's return is only checked two frames later.
  game().Frames(2);
  EXPECT_FALSE(hero()->dead);
  EXPECT_EQ(hero()->hp, hero()->maxhp);

  // Dead again in the same visit: the result, not a second offer.
  Die();
  EXPECT_FALSE(Up(revive()));
  EXPECT_TRUE(Up(result()));
  EXPECT_TRUE(result()->GameOver);
}

TEST_F(BattleScreensTest, TheReviveIsPaidByAVideoWhileTheCountdownWaits) {
  BootAt(2);
  Enter(2);
  store()->SkipReviveCount(0);
  Die();
  ASSERT_TRUE(Up(revive()));
  ASSERT_TRUE(Shown(revive()->BtnWatch));
  // The outcome of the next ad must be chosen before the click, because the click already starts
  // it.
  game().Run("ad next complete");
  game().Run("click UIController/ReviveUIController/Window/Buttons/BtnWatch");
  EXPECT_TRUE(revive()->IsWaitingForVideo());
  ASSERT_TRUE(Ads().IsShowing());
  // Eight seconds is longer than the whole countdown, so an offer that is still open can only mean
  // that the countdown stood still.
  game().Wait(8);
  EXPECT_EQ(revive()->SecondsShown(), 5) << "the countdown stands still while the video plays";
  EXPECT_TRUE(Up(revive()));
  WaitForTheAdToEnd();
  game().Wait(1.5);
  EXPECT_FALSE(Up(revive()));
  EXPECT_FALSE(hero()->dead);
  EXPECT_FALSE(Up(result()));
  // A revive paid by video raises the counter from 0 to 1. The layout test below shows what this
  // changes: Dolphin at 1 is offered gems only.
  EXPECT_EQ(store()->SkipReviveCount(), 1);
}

TEST_F(BattleScreensTest, AVideoThatCannotPayLetsTheCountdownGoOn) {
  BootAt(2);
  Enter(2);
  Die();
  ASSERT_TRUE(Shown(revive()->BtnWatch));
  game().Run("ad next fail");
  game().Run("click UIController/ReviveUIController/Window/Buttons/BtnWatch");
  game().Frames(3);
  EXPECT_FALSE(revive()->IsWaitingForVideo()) << "the video failed to show";
  // Once the offer no longer waits for a video its countdown runs again, and 6.2 s is just enough
  // to use it up.
  game().Wait(6.2);
  EXPECT_FALSE(Up(revive()));
  EXPECT_TRUE(Up(result())) << "the countdown ran out";

  // A pay-out arriving after the loss was decided does nothing.
  revive()->PayAdReward(AdRewardPayer::Reward{AdRewardType::Revive});
  game().Frames(5);
  EXPECT_TRUE(hero()->dead);
  EXPECT_TRUE(Up(result()));
}

TEST_F(BattleScreensTest, TheCountdownRunsOutIntoTheLossAndWrapsTheSkipCounter) {
  const struct {
    // A countdown that runs out moves the counter on only when it has started: 0 stays 0, 1
    // becomes 2, and 2 wraps back to 0.
    int before, after;
  } cases[] = {{2, 0}, {0, 0}, {1, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    // Each case boots afresh, because the case before it has used up its visit's single offer and
    // ended on the result panel.
    BootAt(2);
    store()->SkipReviveCount(c.before);
    Enter(2);
    Die();
    ASSERT_TRUE(Up(revive()));
    // The number falls from 5 to 0 and the 0 stays up for its own second, so the offer lasts about
    // six seconds. After 5.9 s it still shows 0, and 0.2 s later it has closed.
    game().Wait(5.9);
    EXPECT_TRUE(Up(revive()));
    EXPECT_EQ(revive()->SecondsShown(), 0);
    game().Wait(0.2);
    EXPECT_FALSE(Up(revive()));
    EXPECT_TRUE(Up(result()));
    EXPECT_TRUE(result()->GameOver);
    EXPECT_EQ(store()->SkipReviveCount(), c.after);
  }
}

TEST_F(BattleScreensTest, TheLayoutFollowsTheSegmentAndTheVideo) {
  const struct {
    UserPropertyType segment;
    int skips;
    bool gemOnly;
    int cost;
  } cases[] = {{UserPropertyType::Dolphin, 1, true, 20},
               {UserPropertyType::Dolphin, 0, false, 20},
               {UserPropertyType::ForeverFish, 1, false, 10},
               {UserPropertyType::Whale, 0, true, 30}};
  BootAt(2);
  Enter(2);
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.segment));
    store()->UserPropertyType = c.segment;
    store()->SkipReviveCount(c.skips);
    ASSERT_TRUE(AdsManager::Instance()->IsReady());
    // SetupData is called directly, without a death, so one battle serves every case. OnClose ends
    // each offer before the next one is laid out.
    revive()->SetupData();
    EXPECT_EQ(revive()->IsGemOnly(), c.gemOnly);
    EXPECT_EQ(Shown(revive()->BtnWatch), !c.gemOnly);
    EXPECT_EQ(revive()->GemCost, c.cost);
    // The two layouts have separate cost labels: TxtReviveCost2 belongs to the gems-only one and
    // TxtReviveCost to the one with both buttons.
    EXPECT_EQ((c.gemOnly ? revive()->TxtReviveCost2 : revive()->TxtReviveCost)->text(), std::to_string(c.cost));
    revive()->OnClose();
  }
  // No video ready: gems only, whatever the segment.
  store()->UserPropertyType = UserPropertyType::Fish;
  // Fish normally gets both buttons, so a gems-only layout here comes from the missing video
  // alone.
  game().Run("ad next nofill");
  revive()->SetupData();
  EXPECT_TRUE(revive()->IsGemOnly());
}

TEST_F(BattleScreensTest, TooFewGemsStopTheGameUnderTheGemPacks) {
  BootAt(2);
  Enter(2);
  store()->Gem = 9;
  Die();
  game().Run("click UIController/ReviveUIController/Window/Buttons/BtnGem");
  BuyGemUIController* gems = hub()->BuyGemUIController.Get();
  EXPECT_TRUE(Up(gems));
  // The gem window is told the full price of 10, not the single gem that is missing.
  EXPECT_EQ(gems->GemWant(), 10);
  EXPECT_EQ(Time::timeScale(), 0.f);
  // Ten seconds would outlast the countdown, but it does not move while the time scale is 0. After
  // the window closes it starts from the full 5, so 6.2 s are needed to reach the result.
  game().Wait(10);
  EXPECT_TRUE(Up(revive())) << "the countdown waits";
  EXPECT_EQ(revive()->SecondsShown(), 5);
  game().Run("click UIController/BuyGemUIController/Window/BtnClose");
  game().Wait(0.4);
  EXPECT_EQ(Time::timeScale(), 1.f);
  game().Wait(6.2);
  EXPECT_TRUE(Up(result()));
}

// ---------------------------------------------------------------- the pause screen

TEST_F(BattleScreensTest, PauseStopsTheGameShowsTheRunAndResumes) {
  BootAt(2);
  Enter(2);
  store()->InGameGold(1234);
  store()->InGameGem(7);
  // The screen shows the gain over the equipped base rate, so adding 0.35 to that base must read
  // "+0.3" after the cut to one decimal.
  hero()->firerate = hero()->BaseFirerateEquipped + 0.35f;
  hero()->ChanceFire(0.25f);
  hero()->increaseGold = 0.3f;
  // The count is read before the click and compared as a difference, so the test does not depend
  // on what the boot left in it.
  const int pauses = store()->PauseCount();
  game().Run("click UIController/InGameUI/btnPause");
  ASSERT_TRUE(Up(pause()));
  EXPECT_EQ(Time::timeScale(), 0.f);
  EXPECT_TRUE(Shooter::Instance()->isShooting) << "no aiming under the pause";
  EXPECT_TRUE(pause()->IsPauseShown());
  EXPECT_EQ(store()->PauseCount(), pauses + 1);
  EXPECT_EQ(pause()->TxtGold->text(), "1,234");
  EXPECT_EQ(pause()->TxtGem->text(), "7");
  EXPECT_EQ(pause()->TxtAtsp->text(), "+0.3");
  EXPECT_EQ(pause()->TxtSkillFire->text(), "25%");
  EXPECT_EQ(pause()->TxtGoldDrop->text(), "+ 30%");
  EXPECT_TRUE(pause()->SkillFire->activeSelf());
  EXPECT_FALSE(pause()->SkillFreeze->activeSelf()) << "rows of nothing stay hidden";
  EXPECT_FALSE(pause()->MaxHp->activeSelf());
  EXPECT_FALSE(pause()->NoBonus->activeSelf());

  game().Run("click UIController/PauseUIController/Window/Buttons/BtnResume");
  EXPECT_EQ(Time::timeScale(), 1.f);
  EXPECT_FALSE(Shooter::Instance()->isShooting);
  // The pause counts as over at once, while its panel needs up to 0.4 s more to disappear.
  EXPECT_FALSE(pause()->IsPauseShown());
  game().Wait(0.4);
  EXPECT_FALSE(Up(pause()));
}

TEST_F(BattleScreensTest, ThePauseCounterShowsAnInterstitialEveryFewPauses) {
  nlohmann::json record = ClaimedToday();
  record["CheckPoint"] = 8;
  record["UserPropertyType"] = 1;  // ForeverFish: an ad at every pause
  Boot(record, {"PP_DONE_TUT=1"});
  store()->UserPropertyType = UserPropertyType::ForeverFish;
  Enter(8);
  // A cool-down of 0 lets the interstitial through. OpenPause would set it to 60, so this test
  // clicks the pause button itself.
  store()->ShowAdTime = 0;
  game().Run("click UIController/InGameUI/btnPause");
  ASSERT_TRUE(Ads().IsShowing()) << "the pause's interstitial";
  WaitForTheAdToEnd();
  game().Frames(3);
  EXPECT_EQ(Time::timeScale(), 0.f) << "its close leaves the game paused under the pause screen";
  EXPECT_TRUE(Up(pause()));
  game().Run("click UIController/PauseUIController/Window/Buttons/BtnResume");
  EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST_F(BattleScreensTest, RetryRestartsInPlaceAndHomeLeaves) {
  nlohmann::json record = ClaimedToday();
  record["_MaxStage"] = 0;
  BootAt(3, record);
  Enter(3);
  // Starting from stage 1 makes the retry visible, since it has to bring the index back to 0.
  battle()->currentStage = 1;
  OpenPause();
  game().Run("click UIController/PauseUIController/Window/Buttons/BtnRetry");
  EXPECT_TRUE(battle()->IsRetrying());
  EXPECT_EQ(Time::timeScale(), 1.f);
  game().Wait(0.5);
  EXPECT_FALSE(Up(pause()));
  EXPECT_FALSE(Shooter::Instance()->isShooting);
  EXPECT_EQ(battle()->currentStage, 0);
  EXPECT_TRUE(battle()->isIngame) << "no reload, no stamina";

  // Checkpoint 3 is the frontier here, so leaving at stage 2 raises the record from 0 to 2. It is
  // checked in the store right after the click and in the saved data once the menu is back.
  battle()->currentStage = 2;
  OpenPause();
  game().Run("click UIController/PauseUIController/Window/Buttons/BtnHome");
  EXPECT_EQ(store()->MaxStage(), 2) << "home raises the frontier's stage record";
  game().Wait(2);
  for (int i = 0; i < 600 && !(UIController::Existing() && UIController::Existing()->IsMenuBuilt()); ++i) game().Frames(1);
  EXPECT_FALSE(GameplayController::Instance()->isIngame);
  EXPECT_EQ(Saved()["_MaxStage"], 2);
  EXPECT_EQ(Saved()["IsIngame"], false);
}

TEST_F(BattleScreensTest, HomeFromAReplayLeavesTheStageRecord) {
  nlohmann::json record = ClaimedToday();
  record["_MaxStage"] = 1;
  BootAt(6, record);
  Enter(2);
  // Stage 3 is above the record of 1, so only the replay below frontier 6 keeps the record from
  // rising.
  battle()->currentStage = 3;
  OpenPause();
  game().Run("click UIController/PauseUIController/Window/Buttons/BtnHome");
  EXPECT_EQ(store()->MaxStage(), 1);
}

TEST_F(BattleScreensTest, NoPauseWhileTheHeroIsDownOrTheBattleHasEnded) {
  BootAt(2);
  Enter(2);
  hero()->Dead();
  game().Run("click UIController/InGameUI/btnPause");
  EXPECT_FALSE(Up(pause())) << "the hero is dead";
  game().Wait(3.05);
  ASSERT_TRUE(Up(revive()));
  // With the hero marked alive again, the open offer is the one reason left to refuse the pause.
  // OnPauseGame is called directly to test that refusal without the button.
  hero()->dead = false;  // even standing, the offer is up
  hub()->OnPauseGame();
  EXPECT_FALSE(Up(pause()));
  EXPECT_EQ(Time::timeScale(), 1.f);
  revive()->OnClose();
  result()->SetupEvent(true);
  hub()->OnPauseGame();
  EXPECT_FALSE(Up(pause())) << "the result is up";
}

TEST_F(BattleScreensTest, ARetryMeansTheOldDeathOpensNothing) {
  BootAt(2);
  Enter(2);
  hero()->Dead();
  game().Wait(1);
  battle()->Retry();  // as the pause's retry would, before the offer came
  // One second before the retry and four after it go well past the 3 s hand-off, so a leftover one
  // would have opened a panel by now.
  game().Wait(4);
  EXPECT_FALSE(Up(revive())) << "the abandoned attempt's hand-off was cancelled";
  EXPECT_FALSE(Up(result()));
  EXPECT_FALSE(battle()->showRevive) << "the offer is still to be made in this visit";
}
