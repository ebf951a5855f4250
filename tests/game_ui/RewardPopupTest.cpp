// The reward popup: what it shows, and that it credits each kind of reward once, when the
// player closes it; grants that arrive meanwhile are added, and the free-pieces video
// reaches the player through it.
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "state/AdsManager.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/RewardUIController.h"

namespace {
// Addresses the button by its path, so a close goes through the same tap a player makes.
constexpr const char* kClose = "click UIController/RewardUIController/Window/BtnClose";

// Boots the menu at a chosen checkpoint and player segment, then compares the store before and
// after the popup closes.
class RewardPopupTest : public MenuTest {
 protected:
  void BootAt(int checkpoint, UserPropertyType segment = UserPropertyType::Fish) {
    nlohmann::json record = Record();
    record["CheckPoint"] = checkpoint;
    record["FirstTime"] = false;
    record["EarnedDailyReward"] = true;  // no daily reward opening by itself
    record["UserPropertyType"] = static_cast<int>(segment);
    Boot(record);
  }
  static RewardUIController* popup() { return hub()->RewardUIController.Get(); }
  static bool RowShown(const Ref<GameObject>& row) { return row && row->activeSelf(); }
  // Counts entries by ID, so two copies of one item count as two.
  static int ItemCount(const std::string& id) {
    int n = 0;
    for (const ItemInventory& item : store()->Inventory) n += item.ID == id ? 1 : 0;
    return n;
  }
};

TEST_F(RewardPopupTest, ShowsARowPerAmountAndACardPerItemAndCreditsEachKindOnceOnClose) {
  BootAt(4);
  ASSERT_NE(popup(), nullptr);
  EXPECT_FALSE(popup()->gameObject()->activeSelf()) << "hidden until a reward comes";
  // Baselines, because a booted record may already hold currency, pieces and items; the checks
  // below compare differences.
  const int gold0 = store()->Gold, gem0 = store()->Gem;
  const std::vector<int> pieces0 = store()->Materials;
  const std::vector<int> skills0 = store()->Skills;
  const int eq1 = ItemCount("eq1"), eq8 = ItemCount("eq8");

  // In order: gold, gems, four piece amounts, the item list, six skill amounts. "eq1" stands in
  // the list twice, so it must give two cards and two inventory entries.
  popup()->SetupEvent(1500, 30, 1, 2, 3, 4, {"eq1", "eq8", "eq1"}, 1, 0, 2, 0, 0, 6);
  game().Frames(4);
  EXPECT_TRUE(popup()->IsOpen());
  EXPECT_TRUE(RowShown(popup()->CoinGo));
  EXPECT_EQ(popup()->TxtGold->text(), "x1,500");
  EXPECT_EQ(popup()->TxtGem->text(), "x30");
  EXPECT_EQ(popup()->MW->text(), "x4");
  EXPECT_EQ(popup()->SM->text(), "x6");
  EXPECT_TRUE(RowShown(popup()->SFGO));
  EXPECT_FALSE(RowShown(popup()->SFRGo)) << "a kind without an amount has no row";
  EXPECT_FALSE(RowShown(popup()->SBGo));
  // The rows are 2 currencies + 4 pieces + 6 skills = 12; cards are counted apart from them.
  EXPECT_EQ(popup()->CardCount(), 3) << "one card per item, after the twelve rows";
  EXPECT_EQ(store()->Gold, gold0) << "nothing is credited before the close";
  EXPECT_EQ(ItemCount("eq1"), eq1);

  game().Run(kClose);
  game().Run(kClose);  // a second tap while it goes away
  game().Wait(0.5);
  game().Run(kClose, true);  // and one on the hidden popup
  game().Wait(0.5);
  EXPECT_FALSE(popup()->gameObject()->activeSelf());
  // Three taps were sent, yet the total rises by 1,500 and not by a multiple of it.
  EXPECT_EQ(store()->Gold, gold0 + 1500);
  EXPECT_EQ(store()->Gem, gem0 + 30);
  const std::vector<int> piecesAdded{1, 2, 3, 4};  // Helmet, Shield, Armor, Weapon
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(store()->Materials[k], pieces0[k] + piecesAdded[k]) << k;
  const std::vector<int> skillsAdded{1, 0, 2, 0, 0, 6};
  for (size_t k = 0; k < 6; ++k) EXPECT_EQ(store()->Skills[k], skills0[k] + skillsAdded[k]) << k;
  EXPECT_EQ(ItemCount("eq1"), eq1 + 2);
  EXPECT_EQ(ItemCount("eq8"), eq8 + 1);
  EXPECT_EQ(popup()->CardCount(), 0) << "the close takes the cards away";
  // The fixed rows stay for the next popup while the cards are removed, so cards can't pile up
  // from one popup to the next.
  EXPECT_EQ(popup()->RewardsTransform->childCount(), RewardUIController::kRowCount);

  // The next popup starts from nothing: its close credits only its own.
  popup()->SetupEvent(0, 5, 0, 0, 0, 0, {});
  game().Frames(4);
  EXPECT_FALSE(RowShown(popup()->CoinGo));
  game().Run(kClose);
  game().Wait(0.5);
  EXPECT_EQ(store()->Gold, gold0 + 1500);
  // 30 from the first popup + 5 from this one = 35. Leftovers of the first would show up as a
  // larger sum.
  EXPECT_EQ(store()->Gem, gem0 + 35);
}

TEST_F(RewardPopupTest, AGrantWhileItIsOpenIsAddedToWhatTheCloseCredits) {
  BootAt(4);
  const int gold0 = store()->Gold;
  const int helmet0 = store()->Materials[0];
  const int eq1 = ItemCount("eq1");
  popup()->SetupEvent(100, 0, 2, 0, 0, 0, {"eq1"});
  game().Frames(4);
  popup()->SetupEvent(50, 0, 3, 0, 0, 0, {"eq1"});
  game().Frames(4);
  // 100 + 50 = 150 gold and 2 + 3 = 5 helmet pieces share their rows, while each item keeps its
  // own card.
  EXPECT_EQ(popup()->TxtGold->text(), "x150");
  EXPECT_EQ(popup()->MH->text(), "x5");
  EXPECT_EQ(popup()->CardCount(), 2);
  // One that comes while it is closing opens it again and waits for the next close.
  game().Run(kClose);
  game().Wait(0.1);
  popup()->SetupEvent(1, 0, 0, 0, 0, 0, {});
  game().Wait(0.5);
  EXPECT_TRUE(popup()->IsOpen());
  // The interrupted close has credited nothing, so the payment comes at the end of closing and not
  // with the tap.
  EXPECT_EQ(store()->Gold, gold0);
  game().Run(kClose);
  game().Wait(0.5);
  // 100 + 50 + 1 = 151: the next full close pays for all three grants together.
  EXPECT_EQ(store()->Gold, gold0 + 151);
  EXPECT_EQ(store()->Materials[0], helmet0 + 5);
  EXPECT_EQ(ItemCount("eq1"), eq1 + 2);
}

TEST_F(RewardPopupTest, AnEmptyPopupCreditsNothingAndTheClaimsInterstitialGateRunsUnlessWhale) {
  struct Case {
    UserPropertyType segment;
    bool claimLeft;
  };
  // Each pass boots afresh and reads new baselines, so the first segment's result can't leak into
  // the second.
  for (const Case c : {Case{UserPropertyType::Fish, false}, Case{UserPropertyType::Whale, true}}) {
    SCOPED_TRACE(static_cast<int>(c.segment));
    BootAt(12, c.segment);
    const int gold0 = store()->Gold, gem0 = store()->Gem;
    // Set by hand after the boot, so the flag's state at the end depends on the close alone.
    store()->claimQuest = true;
    popup()->SetupEvent(0, 0, 0, 0, 0, 0, {});
    game().Frames(4);
    EXPECT_EQ(popup()->CardCount(), 0);
    game().Run(kClose);
    game().Wait(0.5);
    EXPECT_EQ(store()->Gold, gold0);
    EXPECT_EQ(store()->Gem, gem0);
    EXPECT_EQ(store()->claimQuest, c.claimLeft) << "the gate clears the claim; a Whale's stays set";
  }
}

TEST_F(RewardPopupTest, TheFreePiecesVideoOpensThePopupWithThePiecesCreditedOnClose) {
  BootAt(5);
  const std::vector<int> pieces0 = store()->Materials;
  // Decides the outcome of the next video beforehand, so it has to come before the request.
  game().Run("ad next complete");
  hub()->OnFreeMaterial();
  // Up to 1,200 frames, twenty seconds, for the video to play out and open the popup.
  for (int i = 0; i < 20 * 60 && !popup()->IsOpen(); ++i) game().Frames(1);
  ASSERT_TRUE(popup()->IsOpen()) << "the video's pay-out opens the popup";
  EXPECT_FALSE(Shown(hub()->btnFreeMaterial));
  EXPECT_EQ(store()->Materials, pieces0) << "the pieces wait for the close";
  // 5 x 0.5 = 2.5, rounded up to 3. The kind isn't fixed here, so the four amounts are summed.
  EXPECT_EQ(popup()->mh + popup()->ms + popup()->ma + popup()->mw, 3) << "ceil(5 x 0.5) pieces of one kind";
  game().Run(kClose);
  game().Wait(0.5);
  int added = 0;
  // Sums over the four kinds for the same reason: three more pieces in total, whichever kind they
  // are.
  for (size_t k = 0; k < 4; ++k) added += store()->Materials[k] - pieces0[k];
  EXPECT_EQ(added, 3);
  EXPECT_EQ(store()->FreePieceTime(), 180);
}

TEST_F(RewardPopupTest, TheDebugTestShowsOneToSixOfEachManaSkill) {
  BootAt(4);
  hub()->DebugTest();
  game().Frames(4);
  // The amounts differ from row to row, so two swapped skills would show up as wrong numbers.
  EXPECT_EQ(popup()->SF->text(), "x1");
  EXPECT_EQ(popup()->SFR->text(), "x2");
  EXPECT_EQ(popup()->SM->text(), "x6");
  EXPECT_FALSE(RowShown(popup()->CoinGo));
}
}  // namespace
