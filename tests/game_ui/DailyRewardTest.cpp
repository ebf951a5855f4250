// The thirty-day daily reward through the menu: the menu opens it while today's reward is
// unclaimed, a claim pays the day once through the reward popup and moves the cycle (day 30
// wraps to day 1 with the old ticks cleared), the doubled claim by video holds both buttons
// while the video plays, a golden-chest day shows its chests' contents after the chest has
// opened, and a Dolphin's close of the popup the menu opened leads to the daily market.
#include <numeric>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/RewardUIController.h"
#include "ui/store/BlackMarketUIController.h"
#include "ui/store/DailyRewardItemPrefab.h"
#include "ui/store/DailyRewardUIController.h"

namespace {
const std::string kWindow = "click UIController/DailyRewardUIController/Window/";
constexpr const char* kClosePopup = "click UIController/RewardUIController/Window/BtnClose";

class DailyRewardTest : public MenuTest {
 protected:
  // A player whose reward is not claimed today: the menu opens the daily reward by itself.
  void BootAt(int dayCount, UserPropertyType segment = UserPropertyType::Fish) {
    nlohmann::json record = Record();
    record["CheckPoint"] = 4;
    record["FirstTime"] = false;
    record["NoAd"] = true;  // no interstitial after the claim's popup
    record["_DailyRewardDayCount"] = dayCount;
    record["UserPropertyType"] = static_cast<int>(segment);
    Boot(record, {"PP_DONE_TUT=1"});
    game().Wait(0.5);
    ASSERT_TRUE(screen()->IsOpen()) << "opened by the menu";
    ASSERT_TRUE(hub()->isOpenDailyRewardFromStart);
  }
  // Opened again by hand, once the ad network has a video loaded.
  void Reopen() {
    game().Run(kWindow + "BtnClose");
    game().Wait(2);
    hub()->OnDailyReward();
    game().Wait(0.5);
  }
  static DailyRewardUIController* screen() { return hub()->DailyRewardUIController.Get(); }
  static RewardUIController* popup() { return hub()->RewardUIController.Get(); }
  static DailyRewardItemPrefab* cell(int i) { return screen()->RewardPrefab[static_cast<size_t>(i)].Get(); }
  static bool Up(const Ref<GameObject>& g) { return g && g->activeSelf(); }
  static bool Held(const Ref<UIButton>& b) { return b->IsSuspended() && !b->Enable; }
  static int Ticks() {
    int n = 0;
    for (int i = 0; i < 30; ++i) n += Up(cell(i)->Tick) ? 1 : 0;
    return n;
  }
};

TEST_F(DailyRewardTest, AClaimPaysTheDayOnceThroughThePopupAndMovesTheCycleByOne) {
  BootAt(0);
  // The menu opens it before the ad network has loaded a video.
  EXPECT_FALSE(screen()->BtnClaimX2->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(screen()->RtBtnClaim->anchoredPosition().x, 0.f) << "CLAIM alone sits in the middle";
  EXPECT_EQ(cell(0)->TxtDay->text(), "Day 1");
  EXPECT_EQ(cell(0)->TxtQty->text(), "x500");
  EXPECT_TRUE(Up(cell(0)->Glow));
  EXPECT_EQ(Ticks(), 0);
  EXPECT_EQ(screen()->TxtCheckInProcess->text(), "Check-in progress: 0/30");
  const int gold0 = store()->Gold;
  game().Run(kWindow + "BtnClaim");
  EXPECT_TRUE(store()->EarnedDailyReward);
  EXPECT_EQ(store()->_DailyRewardDayCount, 1);
  EXPECT_TRUE(Held(screen()->BtnClaim) && Held(screen()->BtnClaimX2)) << "today's reward is claimed";
  EXPECT_TRUE(Up(screen()->TextComeback));
  EXPECT_TRUE(Up(cell(0)->Tick) && Up(cell(0)->Mask));
  EXPECT_TRUE(Up(cell(1)->Glow));
  EXPECT_EQ(screen()->TxtCheckInProcess->text(), "Check-in progress: 1/30");
  // Whatever calls the claim again the same day finds it earned.
  screen()->OnClaim(false);
  screen()->OnClaimX2Done();
  EXPECT_EQ(store()->_DailyRewardDayCount, 1);
  game().Frames(3);
  ASSERT_TRUE(popup()->IsOpen());
  EXPECT_EQ(popup()->gold, 500) << "one day's coins";
  EXPECT_EQ(store()->Gold, gold0);
  game().Run(kClosePopup);
  game().Wait(1.5);
  EXPECT_EQ(store()->Gold, gold0 + 500);

  // Opened again the same day: the claimed day ticked, the next glowing, both buttons dead.
  game().Run(kWindow + "BtnClose");
  game().Wait(0.5);
  EXPECT_FALSE(screen()->gameObject()->activeSelf());
  EXPECT_FALSE(hub()->btnDailyReward->Notification->activeSelf());
  hub()->OnDailyReward();
  game().Wait(0.5);
  EXPECT_EQ(Ticks(), 1);
  EXPECT_TRUE(Up(cell(1)->Glow));
  EXPECT_TRUE(Held(screen()->BtnClaim) && Held(screen()->BtnClaimX2));
}

TEST_F(DailyRewardTest, DayThirtyWrapsToDayOneAndTheNewCycleStartsWithoutTheOldTicks) {
  BootAt(29);
  EXPECT_EQ(Ticks(), 29);
  EXPECT_TRUE(Up(cell(29)->Glow));
  game().Run(kWindow + "BtnClaim");
  EXPECT_EQ(store()->_DailyRewardDayCount, 0);
  EXPECT_EQ(Ticks(), 0) << "every cell after today is cleared";
  EXPECT_TRUE(Up(cell(0)->Glow));
  EXPECT_FALSE(Up(cell(29)->Glow));
  game().Frames(3);
  EXPECT_EQ(popup()->equips.size(), 2u) << "day 30: two random Rare items";
}

TEST_F(DailyRewardTest, TheDoubledClaimHoldsBothButtonsWhileTheVideoPlaysAndPaysTwice) {
  BootAt(0);
  Reopen();
  ASSERT_TRUE(screen()->BtnClaimX2->gameObject()->activeSelf()) << "a video is ready";
  EXPECT_FLOAT_EQ(screen()->RtBtnClaim->anchoredPosition().x, -150.f);
  // A skipped video pays nothing and gives the buttons back.
  game().Run("ad next skip");
  game().Run(kWindow + "BtnClaimX2");
  EXPECT_TRUE(Held(screen()->BtnClaim) && Held(screen()->BtnClaimX2));
  for (int i = 0; i < 30 * 60 && Held(screen()->BtnClaim); ++i) game().Frames(1);
  EXPECT_FALSE(Held(screen()->BtnClaim));
  EXPECT_FALSE(store()->EarnedDailyReward);

  game().Run("ad next complete");
  game().Run(kWindow + "BtnClaimX2");
  game().Run(kWindow + "BtnClaim", true);  // while the video plays
  EXPECT_FALSE(store()->EarnedDailyReward);
  for (int i = 0; i < 20 * 60 && !popup()->IsOpen(); ++i) game().Frames(1);
  ASSERT_TRUE(popup()->IsOpen());
  game().Frames(3);
  EXPECT_EQ(popup()->gold, 1000) << "day 1 doubled";
  EXPECT_EQ(store()->_DailyRewardDayCount, 1);
}

TEST_F(DailyRewardTest, ADoubledGoldenChestDayOpensTwoChestsAndShowsThemAfterTheChest) {
  BootAt(5);  // day 6: one golden chest
  Reopen();
  game().Run("ad next complete");
  game().Run(kWindow + "BtnClaimX2");
  for (int i = 0; i < 20 * 60 && !store()->EarnedDailyReward; ++i) game().Frames(1);
  ASSERT_TRUE(store()->EarnedDailyReward);
  EXPECT_TRUE(Up(screen()->OpenChestEffect)) << "the chest opens first";
  EXPECT_EQ(screen()->Prepared().chests, 2);
  game().Wait(2.5);
  EXPECT_FALSE(popup()->IsOpen());
  game().Wait(1);
  ASSERT_TRUE(popup()->IsOpen());
  EXPECT_FALSE(Up(screen()->OpenChestEffect));
  EXPECT_EQ(popup()->mh + popup()->ms + popup()->ma + popup()->mw, 50) << "25 pieces a chest";
  EXPECT_EQ(popup()->equips.size(), 2u) << "an item a chest";
}

TEST_F(DailyRewardTest, ADolphinWhoClosesTheMenusDailyRewardSeesTheMarketNext) {
  BootAt(0, UserPropertyType::Dolphin);
  game().Run(kWindow + "BtnClose");
  game().Wait(1);
  EXPECT_FALSE(screen()->gameObject()->activeSelf());
  BlackMarketUIController* market = hub()->BlackMarketUIController.Get();
  ASSERT_NE(market, nullptr);
  EXPECT_TRUE(market->IsOpen());
  EXPECT_FALSE(hub()->isOpenDailyRewardFromStart);
  EXPECT_TRUE(hub()->btnDailyReward->Notification->activeSelf()) << "still unclaimed";
}
}  // namespace
