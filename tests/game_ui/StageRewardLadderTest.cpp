// The stage-reward ladder: what each step pays, the claim and its doubling by video, the
// rating prompt's count, the ladder's badge, and that only a step reached and not yet
// claimed ever pays.
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/AdsManager.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/RewardStageItem.h"
#include "ui/RewardStageUIController.h"
#include "ui/RewardUIController.h"
#include "ui/StageRewardLadder.h"

namespace {
// These strings are whole commands with the word click in front, handed to Run as they are.
constexpr const char* kClaim = "click UIController/RewardStageUIController/Window/Offer/ClaimHolder/BtnClaim";
constexpr const char* kClaimX2 = "click UIController/RewardStageUIController/Window/Offer/BtnClaimX2";
constexpr const char* kClosePopup = "click UIController/RewardUIController/Window/BtnClose";

TEST(StageRewardLadderRules, EachStepPaysByItsChapterAndPlace) {
  // Steps count from 0. The rows fit chapter times (step + 1), halved and rounded up: chapter 1,
  // step 2 gives 3 / 2 = 1.5, so 2, and chapter 3, step 4 gives 15 / 2 = 7.5, so 8.
  const struct {
    int chapter, step, value;
  } cases[] = {{1, 0, 1}, {1, 1, 1}, {1, 2, 2}, {1, 19, 10}, {2, 0, 1}, {2, 19, 20}, {3, 4, 8}};
  for (const auto& c : cases)
    EXPECT_EQ(StageRewardLadder::StepValue(c.chapter, c.step), c.value) << c.chapter << "/" << c.step;
}

TEST(StageRewardLadderRules, TheBadgeIsLitOnlyWhileAStepWaits) {
  // Both numbers are the index of the last step, and -1 stands for none. A reached value past 19
  // counts as 19: 24 against 19 claimed is dark, while 24 against 18 is lit because step 19 still
  // waits.
  const struct {
    int reached, claimed;
    bool lit;
  } cases[] = {{-1, -1, false}, {0, -1, true}, {3, 1, true}, {3, 3, false},
               {19, 18, true}, {19, 19, false}, {24, 19, false}, {24, 18, true}};
  for (const auto& c : cases)
    EXPECT_EQ(StageRewardLadder::HasClaimable(c.reached, c.claimed), c.lit) << c.reached << "/" << c.claimed;
}

class LadderTest : public MenuTest {
 protected:
  // The vectors hold one entry per chapter, each the index of the last step reached or claimed, or
  // -1 for none. Tests can boot more than once, each time from a fresh record.
  void BootWith(std::vector<int> reached, std::vector<int> claimed, int showRateCount = 0,
                UserPropertyType segment = UserPropertyType::Fish) {
    nlohmann::json record = Record();
    record["CheckPoint"] = 2;  // below the interstitials' checkpoint (3)
    record["FirstTime"] = false;
    record["EarnedDailyReward"] = true;
    record["StageReached"] = reached;
    record["StageClaimed"] = claimed;
    record["ShowRateCount"] = showRateCount;
    record["UserPropertyType"] = static_cast<int>(segment);
    Boot(record);
  }
  static RewardStageUIController* ladder() { return hub()->RewardStageUIController.Get(); }
  static RewardUIController* popup() { return hub()->RewardUIController.Get(); }
  void Open(int chapter = 1) {
    ladder()->OnOpen(chapter);
    game().Frames(2);
    ASSERT_TRUE(ladder()->IsOpen());
  }
  // A held button is both suspended and shown as disabled, so a button with just one of the two
  // does not count as held.
  static bool Held(const Ref<UIButton>& b) { return b->IsSuspended() && !b->Enable; }
  static bool Ticked(int step) { return ladder()->RewardStageItems[static_cast<size_t>(step)]->Tick->activeSelf(); }
  // Compares the background with the item's own lit sprite, so the test needs no sprite name.
  static bool Lit(int step) {
    const RewardStageItem* item = ladder()->RewardStageItems[static_cast<size_t>(step)].Get();
    return item->BG->sprite() == item->BGOn;
  }
  // Claims the offered step and closes the reward popup it opens.
  void ClaimAndCollect(const char* how = kClaim) {
    game().Run(how);
    // The popup doesn't open in the same frame as the claim, and after a video it takes longer
    // still, so this waits for it, for up to 300 frames.
    for (int i = 0; i < 5 * 60 && !popup()->IsOpen(); ++i) game().Frames(1);
    ASSERT_TRUE(popup()->IsOpen());
    game().Frames(4);
    game().Run(kClosePopup);
    // The ladder moves to the next step a second after the popup is closed, so 1.1 s lets a caller
    // claim again straight away.
    game().Wait(1.1);
  }
};

// With step 3 reached and step 0 claimed the ladder offers index 1, the first step not yet
// claimed. The test follows that one claim closely and then takes steps 2 and 3 through the
// helper.
TEST_F(LadderTest, TheMenuButtonOpensTheLadderOnTheOfferedStepAndAClaimPaysItOnce) {
  BootWith({3, -1, -1}, {0, -1, -1});
  EXPECT_TRUE(hub()->btnStageReward->Notification->activeSelf()) << "steps 1 to 3 wait";
  game().Run("click UIController/MainMenuUI/Bottom/btnStageReward");
  game().Frames(2);
  ASSERT_TRUE(ladder()->IsOpen());
  EXPECT_EQ(ladder()->Chapter, 1);
  EXPECT_EQ(ladder()->Stage, 3);
  EXPECT_EQ(ladder()->StageClaimed, 0);
  EXPECT_EQ(ladder()->Index, 1);
  // Ticks follow the claimed index and lit backgrounds the reached one, so steps 1 to 3 are lit
  // but not ticked.
  for (int k = 0; k < StageRewardLadder::kSteps; ++k) {
    EXPECT_EQ(Ticked(k), k <= 0) << k;
    EXPECT_EQ(Lit(k), k <= 3) << k;
  }
  // One value sets the whole reward: 1 pays 100 gold, 1 gem and 1 piece, and the next step's 2
  // shows 200 gold.
  EXPECT_EQ(ladder()->valueToEarn, 1);
  EXPECT_EQ(ladder()->TxtCoin->text(), "100");
  EXPECT_EQ(ladder()->TxtGem->text(), "1");
  EXPECT_FALSE(Held(ladder()->BtnClaim));

  // Taken before the claim, along with the kind of material in ran, because the ladder moves to
  // another step afterwards.
  const int gold0 = store()->Gold, gem0 = store()->Gem;
  const std::vector<int> pieces0 = store()->Materials;
  const auto kind = static_cast<size_t>(ladder()->ran);
  game().Run(kClaim);
  EXPECT_TRUE(Held(ladder()->BtnClaim)) << "held from the tap";
  EXPECT_TRUE(Held(ladder()->BtnClaimX2));
  game().Run(kClaim, true);  // a second tap on the held button
  // The step is marked as claimed at the tap, before the popup opens, so a second tap finds
  // nothing left to pay.
  EXPECT_EQ(store()->StageClaimed[0], 1);
  EXPECT_TRUE(Ticked(1));
  EXPECT_TRUE(store()->claimQuest);
  game().Frames(4);
  ASSERT_TRUE(popup()->IsOpen());
  EXPECT_EQ(popup()->gold, 100);
  EXPECT_EQ(popup()->gem, 1);
  game().Run(kClosePopup);
  game().Wait(1.1);
  EXPECT_EQ(store()->Gold, gold0 + 100);
  EXPECT_EQ(store()->Gem, gem0 + 1);
  EXPECT_EQ(store()->Materials[kind], pieces0[kind] + 1);

  // A second later the ladder offers the next step.
  EXPECT_EQ(ladder()->Index, 2);
  EXPECT_EQ(ladder()->valueToEarn, 2);
  EXPECT_EQ(ladder()->TxtCoin->text(), "200");
  EXPECT_FALSE(Held(ladder()->BtnClaim));

  ClaimAndCollect();
  EXPECT_EQ(store()->StageClaimed[0], 2);
  EXPECT_EQ(ladder()->Index, 3);
  ClaimAndCollect();
  EXPECT_EQ(store()->StageClaimed[0], 3);
  // The index moves on to 4 although step 3 is the last one reached. The ladder shows that step
  // but holds its button.
  EXPECT_EQ(ladder()->Index, 4);
  EXPECT_TRUE(Held(ladder()->BtnClaim)) << "step 5 is not reached";
  EXPECT_EQ(popup()->gold, 0);

  game().Run("click UIController/RewardStageUIController/Window/BtnClose");
  game().Wait(0.4);
  EXPECT_FALSE(ladder()->gameObject()->activeSelf());
  EXPECT_FALSE(hub()->btnStageReward->Notification->activeSelf()) << "nothing left to claim";
}

TEST_F(LadderTest, ADoubledClaimPaysTwiceTheStepAndHoldsBothButtonsMeanwhile) {
  // Claiming stands at 1, so index 2 is offered, worth 2. Doubled, that is 4: 400 gold, 4 gems and
  // 4 pieces.
  BootWith({5, -1, -1}, {1, -1, -1});
  Open();
  ASSERT_TRUE(ladder()->BtnClaimX2->gameObject()->activeSelf()) << "a video is ready";
  EXPECT_FLOAT_EQ(ladder()->BtnClaim->transform()->parent()->localPosition().x,
                  RewardStageUIController::kClaimWithVideoX);
  EXPECT_EQ(ladder()->Index, 2);
  const int gold0 = store()->Gold;
  // Sets how the next ad ends, so it has to run before the tap that starts the video.
  game().Run("ad next complete");
  game().Run(kClaimX2);
  EXPECT_TRUE(Held(ladder()->BtnClaim));
  EXPECT_TRUE(Held(ladder()->BtnClaimX2));
  // If this tap got through, the step would be claimed singly and again by the video. StageClaimed
  // at 2 and the 400 gold show that it didn't.
  game().Run(kClaim, true);  // while the video plays
  for (int i = 0; i < 20 * 60 && !popup()->IsOpen(); ++i) game().Frames(1);
  ASSERT_TRUE(popup()->IsOpen());
  game().Frames(4);
  EXPECT_EQ(popup()->gold, 400);
  EXPECT_EQ(popup()->gem, 4);
  // The pieces may be of any kind, so the four counters are added up instead of checking one.
  EXPECT_EQ(popup()->mh + popup()->ms + popup()->ma + popup()->mw, 4);
  EXPECT_EQ(store()->StageClaimed[0], 2) << "one step claimed";
  game().Run(kClosePopup);
  game().Wait(1.1);
  EXPECT_EQ(store()->Gold, gold0 + 400);

  // A video that is skipped pays nothing, and the offer comes back.
  game().Run("ad next skip");
  game().Run(kClaimX2);
  // The buttons are held while the video runs, and their release marks the end of the skipped one.
  // The claimed step and the popup are checked only after that.
  for (int i = 0; i < 30 * 60 && Held(ladder()->BtnClaim); ++i) game().Frames(1);
  EXPECT_FALSE(Held(ladder()->BtnClaim));
  EXPECT_EQ(store()->StageClaimed[0], 2);
  EXPECT_FALSE(popup()->IsOpen());
}

TEST_F(LadderTest, OnlyAStepReachedAndNotClaimedPays) {
  // Chapter 1 has no step reached and chapter 2 has all twenty claimed, the two ends at which
  // nothing can be paid.
  BootWith({-1, 19, -1}, {-1, 19, -1});
  Open(1);
  EXPECT_EQ(ladder()->Index, 0);
  for (int k = 0; k < StageRewardLadder::kSteps; ++k) EXPECT_FALSE(Lit(k)) << k;
  EXPECT_TRUE(Held(ladder()->BtnClaim));
  const int gold0 = store()->Gold;
  // Calling the handlers directly goes past the held buttons, so each handler has to check for
  // itself that a step is waiting. That includes the one that runs when a video is over.
  ladder()->OnClaim();  // whatever calls it
  ladder()->OnCompleteClaimX2();
  game().Frames(4);
  EXPECT_FALSE(popup()->IsOpen());
  EXPECT_EQ(store()->StageClaimed[0], -1);

  Open(2);
  // The index stops at 19, the last step, instead of moving on to 20, which would lie outside the
  // items.
  EXPECT_EQ(ladder()->Index, 19);
  EXPECT_EQ(ladder()->valueToEarn, 20);
  EXPECT_TRUE(Held(ladder()->BtnClaim)) << "every step of chapter 2 is claimed";
  ladder()->OnClaim();
  game().Frames(4);
  EXPECT_FALSE(popup()->IsOpen());
  EXPECT_EQ(store()->StageClaimed[1], 19);
  EXPECT_EQ(store()->Gold, gold0);
}

TEST_F(LadderTest, FromTheFifthStepOnAClaimCountsTowardsTheRatingPrompt) {
  // An even count makes the prompt due and stays as it is; an odd count is raised by one without a
  // prompt. So 0 prompts at 0, 1 becomes 2, 2 prompts at 2 and 3 becomes 4.
  const struct {
    int count;
    bool prompt;
    int countAfter;
  } cases[] = {{0, true, 0}, {1, false, 2}, {2, true, 2}, {3, false, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    // Steps up to index 3 are claimed, so the claim takes index 4, the fifth step and the first
    // that counts.
    BootWith({10, -1, -1}, {3, -1, -1}, c.count);
    Open();
    ASSERT_EQ(ladder()->Index, 4);
    ClaimAndCollect();
    EXPECT_EQ(hub()->IsShowRating, c.prompt);
    EXPECT_EQ(store()->ShowRateCount, c.countAfter);
  }
  // Below the fifth step nothing counts; once the prompt is due the count stays.
  BootWith({10, -1, -1}, {0, -1, -1}, 1);
  Open();
  ClaimAndCollect();
  EXPECT_EQ(store()->ShowRateCount, 1);
  hub()->IsShowRating = true;
  ladder()->OnOpen(1);
  game().Frames(2);
  // These claims take indexes 2, 3 and 4. The last is a fifth step that would raise the odd count
  // from 1 to 2, but the prompt is already due, so it stays at 1.
  for (int i = 0; i < 3; ++i) ClaimAndCollect();
  EXPECT_EQ(store()->ShowRateCount, 1);
}

TEST_F(LadderTest, AWhalesLadderRewardAsksForNoInterstitial) {
  BootWith({2, -1, -1}, {-1, -1, -1}, 0, UserPropertyType::Whale);
  Open();
  ClaimAndCollect();
  EXPECT_TRUE(store()->claimQuest) << "a Whale's claim stays set";
}

TEST_F(LadderTest, TheBadgeStaysDarkWhenTheLastCheckpointWasWonAgain) {
  // Reached is 23, past the last index of 19. Compared as it stands with the 19 claimed, it would
  // look like four steps waiting.
  BootWith({23, -1, -1}, {19, -1, -1});
  EXPECT_FALSE(hub()->btnStageReward->Notification->activeSelf()) << "no step lies past the twentieth";
  Open();
  EXPECT_TRUE(Held(ladder()->BtnClaim));
}
}  // namespace
