// The shop as a screen: the pages progress offers, the tabs, the swipe and its snap, the
// ways in from the menu and from other screens, and what it holds while open.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "tests/game_store/ShopFixture.h"
#include "ui/ScrollRectEnsureVisible.h"
#include "ui/UIButton.h"

namespace {

// Drives the shop through simulated drags, clicks and direct calls, then reads the controller's
// index, title and tab state together with where the pages really sit. The tests boot a saved
// record, open the shop, act, and wait for the motion to settle before checking. The index and the
// offset are checked as a pair, since an index alone would not show that the view arrived.
class ShopScreen : public ShopTest {
 protected:
  // Reads the page's own flag, whatever its parents do; the tab check below also needs every
  // parent active.
  static bool PageShown(int page) { return shop()->ShopTransform[size_t(page)]->gameObject()->activeSelf(); }
  static bool TabShown(int page) { return shop()->PageBtns[size_t(page)]->gameObject()->activeInHierarchy(); }
  // How far the view's centre is from the page's (canvas units).
  static float OffCentre(int page) {
    return shop()->ScrollRectEnsureVisible->GetDistanceToCenter(*shop()->ShopTransform[size_t(page)]);
  }
  // Both ends share one height, so the drag is purely horizontal. The wait lets the snap finish
  // before a caller measures a position.
  void Swipe(int fromX, int toX) {
    game().Run("drag " + std::to_string(fromX) + " 400 " + std::to_string(toX) + " 400 0.05");
    game().Wait(1);
  }
};

TEST_F(ShopScreen, FivePagesUntilCheckpointSixAddsTheSkillShop) {
  // The two values straddle the gate: 5 > 5 is false and 6 > 5 is true.
  for (int checkpoint : {5, 6}) {
    nlohmann::json record = Record();
    record["CheckPoint"] = checkpoint;
    Boot(record);
    OpenShop();
    EXPECT_EQ(PageShown(ShopUIController::kSkillPage), checkpoint > 5) << checkpoint;
    EXPECT_EQ(TabShown(ShopUIController::kSkillPage), checkpoint > 5) << checkpoint;
    EXPECT_EQ(shop()->curIndex, 0) << "the day's special package first";
    EXPECT_EQ(shop()->TxtTitle->text(), "Special Package");
    // Swiping left walks the pages to the last one shown, and no further.
    for (int i = 0; i < 6; ++i) Swipe(1100, 300);
    // Even at one page a swipe, six swipes exceed the five steps from page 0 to page 5, so the end
    // of the row is pushed against too.
    const int last = checkpoint > 5 ? ShopUIController::kSkillPage : ShopUIController::kPiecePage;
    EXPECT_EQ(shop()->curIndex, last) << checkpoint;
    EXPECT_LT(OffCentre(last), 2.0f);
    EXPECT_EQ(shop()->TxtTitle->text(), shop()->Titles[size_t(last)]);
  }
}

TEST_F(ShopScreen, AShortSwipeSnapsBackToTheNearestPage) {
  Boot(Record());
  OpenShop();
  shop()->ScrollToIndex(ShopUIController::kChestPage);
  game().Wait(1);
  // Fatal, because the swipes below mean something only from a settled page.
  ASSERT_LT(OffCentre(ShopUIController::kChestPage), 2.0f);
  Swipe(700, 600);  // 100 px of a 1280 px screen: less than a sixth
  EXPECT_EQ(shop()->curIndex, ShopUIController::kChestPage);
  EXPECT_LT(OffCentre(ShopUIController::kChestPage), 2.0f);
  // 400 px is nearly a third of the 1280 px screen, enough to leave the page.
  Swipe(600, 1000);  // a long one to the right
  EXPECT_EQ(shop()->curIndex, ShopUIController::kSpecialPage);
  EXPECT_LT(OffCentre(ShopUIController::kSpecialPage), 2.0f);
}

TEST_F(ShopScreen, TheSelectedTabHasTheEnabledLookAndTheOthersTheDisabledOne) {
  Boot(Record());
  OpenShop();
  // Starting from page 0, the order moves 0 to 2, 2 to 4 and 4 to 1, so each click must change the
  // page and both directions are covered.
  for (int page : {2, 4, 1}) {
    Click(std::string(kShop) + "Tabs/HTab" + std::to_string(page) + "/Tab" + std::to_string(page));
    game().Wait(1);
    EXPECT_EQ(shop()->curIndex, page);
    EXPECT_LT(OffCentre(page), 2.0f) << page;
    // Checking all five tabs also catches the tab left behind if it keeps the enabled look.
    for (int tab = 0; tab < 5; ++tab) EXPECT_EQ(shop()->PageBtns[size_t(tab)]->Enable, tab == page) << page << " " << tab;
  }
}

TEST_F(ShopScreen, WhileOpenTheShopHoldsTheMenuAndTheHeightMatch) {
  Boot(Record());
  Click("UIController/MainMenuUI/Right/btnShop");
  game().Wait(0.5);
  ASSERT_TRUE(shop()->isOpening);
  EXPECT_TRUE(hub()->btnShop->IsSuspended());
  EXPECT_TRUE(hub()->btnInventory->IsSuspended());
  // 1 scales the canvas by height, 0 by width; the close must bring back 0.
  EXPECT_FLOAT_EQ(hub()->CanvasScaler->matchWidthOrHeight, 1);
  Click(std::string(kShop) + "BtnClose");
  // Checked before any wait, while the close is still running, so the menu must still be held.
  EXPECT_TRUE(shop()->IsClosing());
  EXPECT_TRUE(hub()->btnShop->IsSuspended()) << "until the shop has gone";
  game().Wait(0.6);
  EXPECT_FALSE(shop()->gameObject()->activeSelf());
  EXPECT_FALSE(shop()->isOpening);
  EXPECT_FALSE(hub()->btnShop->IsSuspended());
  EXPECT_FALSE(hub()->btnInventory->IsSuspended());
  EXPECT_FLOAT_EQ(hub()->CanvasScaler->matchWidthOrHeight, 0);
}

TEST_F(ShopScreen, OtherScreensOpenTheShopOnTheirPage) {
  Boot(Record());
  hub()->CheckCloseInventory(ShopUIController::kCoinPage);  // the currency bar's coin button
  game().Wait(1);
  ASSERT_TRUE(shop()->isOpening);
  EXPECT_EQ(shop()->curIndex, ShopUIController::kCoinPage);
  EXPECT_LT(OffCentre(ShopUIController::kCoinPage), 2.0f);
  // Already open: it glides there.
  hub()->OpenShopFromOher(ShopUIController::kGemPage);
  game().Wait(1);
  EXPECT_EQ(shop()->curIndex, ShopUIController::kGemPage);
  EXPECT_LT(OffCentre(ShopUIController::kGemPage), 2.0f);
  EXPECT_EQ(shop()->TxtTitle->text(), "Gem Shop");
}

TEST_F(ShopScreen, EachPageIsAsWideAsTheViewAtEveryScreenSize) {
  // Declared outside the loop so that the reset can destroy the old game first; assigning alone
  // would build the new one while the old still lived.
  std::unique_ptr<GameHarness> harness;
  for (const auto& size : {std::pair{1280, 720}, std::pair{2340, 1080}, std::pair{1024, 768}}) {
    // A harness of its own for each screen size.
    harness.reset();
    GameHarness::Options o;
    o.width = size.first;
    o.height = size.second;
    o.prefs = {"PP_PLAYER_DATA=text:" + Record().dump()};
    harness = std::make_unique<GameHarness>(o);
    ASSERT_TRUE(harness->booted());
    harness->Wait(7);
    // Fetched anew for each size, since the objects of the previous harness went with it.
    ShopUIController* s = UIController::Instance()->ShopUIController.Get();
    ASSERT_NE(s, nullptr);
    s->OnOpen();
    harness->Wait(0.5);
    s->ScrollToIndex(ShopUIController::kPiecePage);
    harness->Wait(1);
    // Two parents up from a page: the content that holds the pages, then the viewport whose width
    // they must match.
    const float view = s->ShopTransform[0]->parent()->parent()->GetComponent<RectTransform>()->rect().width;
    for (int page = 0; page < 5; ++page)
      EXPECT_FLOAT_EQ(s->ShopTransform[size_t(page)]->rect().width, view) << size.first << " page " << page;
    EXPECT_LT(s->ScrollRectEnsureVisible->GetDistanceToCenter(*s->ShopTransform[ShopUIController::kPiecePage]), 2.0f)
        << size.first;
  }
}

}  // namespace
