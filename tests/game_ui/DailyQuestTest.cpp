// The daily-quest screen through the menu: the rows for each state and their order, claims
// that credit once through the reward popup and put gems aside for the piggy bank, the seven-
// day marks and their five chests, the Go buttons reaching their screens and the battle, the
// reset countdown, and the toasts of finished quests two seconds apart.
#include <functional>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/Language.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/CampaignUIController.h"
#include "ui/RewardUIController.h"
#include "ui/SettingUIController.h"
#include "ui/equipment/InventoryController.h"
#include "ui/store/DailyQuestItemPrefab.h"
#include "ui/store/DailyQuestNoti.h"
#include "ui/store/DailyQuestUIController.h"
#include "ui/store/DailyRewardUIController.h"
#include "ui/store/PiggyBankUIController.h"
#include "ui/store/ShopUIController.h"

namespace {
constexpr const char* kOpen = "click UIController/MainMenuUI/Left/HBtnDailyQuest/btnDailyQuest";
constexpr const char* kClosePopup = "click UIController/RewardUIController/Window/BtnClose";
// A std::string, so that a row number and a button name can be appended. The number is the row's
// place on the screen, not the quest's place in the store's list.
const std::string kRow = "UIController/DailyQuestUIController/Window/Rows/Viewport/Content/Row";

// State and progress are written straight into the data, so a quest can start out finished without
// having gone through the counting that raises a toast.
DailyQuestPlayerData Quest(const std::string& id, DailyQuestState state, int qty = 0) {
  DailyQuestPlayerData q(id);
  q._Qty = qty;
  q.State = state;
  return q;
}

// A quest the catalogue does not hold, kept with its own definition.
DailyQuestPlayerData OwnQuest(const std::string& id, DailyQuestTargetAction action, DailyQuestPriceType type, int price) {
  // The default constructor is used so that the definition comes from the arguments rather than
  // from an id. State and progress keep their defaults.
  DailyQuestPlayerData q;
  q.ID = id;
  q.Data = DailyQuest{id, action, DailyQuestCondition::None, DailyQuestType::Random, type, 3, 0, price};
  return q;
}

// A test usually runs BootAt(), then TenQuests() to replace whatever list the boot left, adjusts
// single quests by index, and calls Open() last, so that the rows are built from the prepared
// list. A test that changes the store after opening has to refresh the screen itself, as the one
// for the seven marks does with Check7Days().
class DailyQuestTest : public MenuTest {
 protected:
  // The record is taken by value and its checkpoint and first-time flag are overwritten, so a
  // caller can pass other fields but not these two.
  void BootAt(int checkpoint, nlohmann::json record = ClaimedToday()) {
    record["CheckPoint"] = checkpoint;
    record["FirstTime"] = false;
    Boot(record, {"PP_DONE_TUT=1"});
  }
  static DailyQuestUIController* screen() { return hub()->DailyQuestUIController.Get(); }
  static DailyQuestItemPrefab* row(int i) { return screen()->DailyQuestItemPrefabs[static_cast<size_t>(i)].Get(); }
  static RewardUIController* popup() { return hub()->RewardUIController.Get(); }
  // The two overloads hide the base fixture's Up within this class. An unset reference counts as
  // not shown, and only the object's own flag is read, not whether its parents are active.
  static bool Up(const Ref<UIButton>& b) { return b && b->gameObject()->activeSelf(); }
  static bool Up(const Ref<GameObject>& g) { return g && g->activeSelf(); }
  // A failed ASSERT in a helper leaves only the helper; the calling test carries on with its next
  // line.
  void Open() {
    game().Run(kOpen);
    game().Wait(0.5);
    ASSERT_TRUE(screen()->IsOpen());
  }
  // Today's list: ten quests of the catalogue, all being done.
  static void TenQuests() {
    // The order matters, because the tests pick quests by index: 3 is USE_GEM_TO_GACHA_2, 5 is
    // BUY_GEM and 8 is CLEAR_STAGES_10.
    static const char* kIds[] = {"DAILY_LOGIN", "OPEN_SILVER_CHEST", "BUY_GOLD_WITH_GEM", "USE_GEM_TO_GACHA_2",
                                 "WATCH_AD_TO_GET_MATERIAL_10", "BUY_GEM", "GACHA_GET_GOLD_5", "DO_REVIVE_2",
                                 "CLEAR_STAGES_10", "RAGE_5"};
    store()->DailyQuests.clear();
    for (const char* id : kIds) store()->DailyQuests.push_back(Quest(id, DailyQuestState::Doing));
  }
  // Counts the lit marks on the screen rather than the stored number, so it also shows whether the
  // screen has been refreshed.
  static int Marks() {
    int n = 0;
    for (const Ref<GameObject>& on : screen()->OnGO) n += Up(on) ? 1 : 0;
    return n;
  }
};

TEST_F(DailyQuestTest, ANewPlayerGetsTodaysQuestsDrawnOnTheSpotAndSeesTheCountToMidnight) {
  BootAt(4);
  // With the list emptied after the boot, the ten quests checked below can only come from opening
  // the screen.
  store()->DailyQuests.clear();
  Open();
  EXPECT_EQ(store()->DailyQuests.size(), 10u) << "drawn when the screen opened";
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(row(i)->gameObject()->activeSelf()) << i;
  EXPECT_EQ(screen()->TxtQuestFinished->text(), "Total quest (Completed 0 / 10)");
  // The harness starts at 10:00 local time; the boot took some seconds.
  EXPECT_EQ(screen()->TxtTimeLeft->text().rfind("Reset in 13h 59m ", 0), 0u) << screen()->TxtTimeLeft->text();
  // From 10:00 there are 14 hours to midnight, less the seconds spent so far, hence 13h 59m.
  // Waiting 61 seconds is sure to pass into another minute, and the text has to follow while the
  // screen stays open.
  game().Wait(61);
  // rfind with position 0 is a test for a prefix. The seconds are left out because they depend on
  // how long the boot took.
  EXPECT_EQ(screen()->TxtTimeLeft->text().rfind("Reset in 13h 58m ", 0), 0u) << screen()->TxtTimeLeft->text();
  EXPECT_EQ(hub()->CanvasScaler->matchWidthOrHeight, 1.f) << "a full-screen popup";
}

TEST_F(DailyQuestTest, TheCountdownsTextTakesTheShortestForm) {
  // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second, but once there are days the minutes
  // and seconds are dropped. Below a day the leading units that are zero disappear, and 0 still
  // reads "0s" rather than nothing.
  const std::vector<std::pair<double, std::string>> cases = {
      {90061, "Reset in 1d 1h"}, {3661, "Reset in 1h 1m 1s"}, {61, "Reset in 1m 1s"}, {59, "Reset in 59s"}, {0, "Reset in 0s"}};
  for (const auto& [seconds, text] : cases) EXPECT_EQ(DailyQuestUIController::TimeLeftText(seconds), text) << seconds;
}

TEST_F(DailyQuestTest, RowsShowEachStateFinishedFirstClaimedLastAndTheRewardScaledByProgress) {
  BootAt(4);
  TenQuests();
  // Quests 3 and 5 are changed in the middle of the list, so the places checked below can only
  // come from sorting.
  store()->DailyQuests[3].State = DailyQuestState::Claimed;
  store()->DailyQuests[5].State = DailyQuestState::Done;
  store()->DailyQuests[5]._Qty = 1;
  store()->DailyQuests[8]._Qty = 4;  // CLEAR_STAGES_10: coins, 50 a checkpoint
  Open();
  // QuestIndex is the place in the store's list, while row(i) counts from the top of the screen.
  EXPECT_EQ(row(0)->QuestIndex, 5) << "the finished quest comes first";
  EXPECT_EQ(row(9)->QuestIndex, 3) << "the claimed one last";
  EXPECT_TRUE(Up(row(0)->BtnClaim));
  EXPECT_FALSE(Up(row(0)->BtnGo));
  EXPECT_EQ(row(0)->TxtProcessQty->text(), "1/1");
  EXPECT_EQ(row(0)->TxtPriceQty->text(), "x20") << "BUY_GEM's random pieces are not scaled";
  EXPECT_TRUE(Up(row(9)->Mask) && Up(row(9)->Claimed));
  EXPECT_FALSE(Up(row(9)->BtnClaim) || Up(row(9)->BtnGo));
  // The order among the unfinished quests is not taken for granted here, so the row is found by
  // its quest.
  DailyQuestItemPrefab* coins = nullptr;
  for (int i = 0; i < 10; ++i)
    if (row(i)->QuestIndex == 8) coins = row(i);
  ASSERT_NE(coins, nullptr);
  EXPECT_TRUE(Up(coins->BtnGo));
  EXPECT_EQ(coins->TxtPriceQty->text(), "x200") << "50 coins x checkpoint 4 x (chapter 0 + 1)";
  EXPECT_EQ(coins->TxtProcessQty->text(), "4/10");
  // 4 of 10 stages fill the bar to 0.4.
  EXPECT_FLOAT_EQ(coins->PrgProgress->fillAmount(), 0.4f);
  // The claimed quest counts as completed along with the finished one, which makes 2.
  EXPECT_EQ(screen()->TxtQuestFinished->text(), "Total quest (Completed 2 / 10)");
}

TEST_F(DailyQuestTest, AClaimCreditsOnceWhenThePopupClosesAndPutsFortyGemsAsideOnTopOfThoseWaiting) {
  BootAt(4);
  TenQuests();
  store()->DailyQuests[8].State = DailyQuestState::Done;  // 200 coins
  // Starting from 15 rather than 0 tells adding from overwriting: 15 + 40 = 55.
  store()->PiggyBankData.GemCollectedInGame = 15;
  Open();
  ASSERT_EQ(row(0)->QuestIndex, 8);
  const int gold0 = store()->Gold;
  game().Run("click " + kRow + "0/BtnClaim");
  EXPECT_EQ(store()->DailyQuests[8].State, DailyQuestState::Claimed);
  EXPECT_EQ(store()->PiggyBankData.GemCollectedInGame, 55) << "added to the gems already put aside";
  EXPECT_TRUE(store()->claimQuest);
  // Only the rows are sorted again. The quest keeps index 8 in the store, so it can still be
  // addressed by it.
  EXPECT_EQ(row(9)->QuestIndex, 8) << "the claimed row moves to the bottom";
  game().Frames(3);
  ASSERT_TRUE(popup()->IsOpen());
  EXPECT_EQ(popup()->gold, 200);
  EXPECT_EQ(store()->Gold, gold0) << "credited when the popup closes";
  game().Run("click " + kRow + "9/BtnClaim", true);  // the claimed row has no claim
  game().Run(kClosePopup);
  game().Wait(1.5);
  // Had the click on the claimed row paid a second time, the difference would be 400.
  EXPECT_EQ(store()->Gold, gold0 + 200);
  EXPECT_FALSE(popup()->IsOpen());
}

TEST_F(DailyQuestTest, TheSeventhClaimOfADayAddsAMarkAndSevenMarksOpenFiveChestsInTheShop) {
  nlohmann::json record = ClaimedToday();
  record["Gem"] = 0;
  record["NoAd"] = true;  // no interstitial after the claims' popup
  BootAt(4, record);
  TenQuests();
  // Eight finished quests allow one claim beyond the seventh.
  for (int i = 0; i < 8; ++i) store()->DailyQuests[static_cast<size_t>(i)].State = DailyQuestState::Done;
  // With an argument this call sets the number of marks; without one it reads it.
  store()->dailyQuestFinished(5);
  Open();
  EXPECT_EQ(Marks(), 5);
  EXPECT_TRUE(screen()->BtnClaim->IsSuspended()) << "five marks of seven";
  for (int claim = 1; claim <= 8; ++claim) {
    // The handler is called directly because the popup of the first claim covers the rows.
    // Finished quests sort to the top and claimed ones sink, so row 0 holds the next quest to
    // claim each time.
    row(0)->OnClaim();
    // Claims 1 to 6 leave the five marks alone, the seventh makes them six, and the eighth changes
    // nothing.
    EXPECT_EQ(store()->dailyQuestFinished(), claim < 7 ? 5 : 6) << claim;
  }
  EXPECT_EQ(Marks(), 6) << "the eighth claim of the day adds none";
  // The seventh mark would need another day's claims, so the number is set by hand. Check7Days()
  // then brings the marks and the claim button in line with it.
  store()->dailyQuestFinished(7);
  screen()->Check7Days();
  EXPECT_EQ(Marks(), 7);
  ASSERT_FALSE(screen()->BtnClaim->IsSuspended());
  // The popup has to be gone before the chest button beneath it can be clicked.
  game().Run(kClosePopup);
  game().Wait(1.5);
  // Read after the popup has paid out, so that rewards from the claims cannot blur the comparison
  // made after the chests.
  const int gems = store()->Gem;
  game().Run("click UIController/DailyQuestUIController/Window/SevenDays/BtnClaim");
  // The count is used up by the click itself, before the chests have been opened.
  EXPECT_EQ(store()->dailyQuestFinished(), 0);
  ShopUIController* shop = hub()->ShopUIController.Get();
  ASSERT_NE(shop, nullptr);
  // The chests are opened over a number of frames, so this waits for their items, for 600 frames
  // at most.
  for (int i = 0; i < 10 * 60 && shop->LastChestItems().empty(); ++i) game().Frames(1);
  game().Wait(0.5);
  EXPECT_FALSE(screen()->gameObject()->activeSelf());
  EXPECT_TRUE(shop->IsOpen());
  EXPECT_EQ(shop->LastChestItems().size(), 5u) << "five golden chests, free";
  EXPECT_EQ(store()->Gem, gems) << "the five chests are free";
}

TEST_F(DailyQuestTest, GoButtonsLeadWhereTheirQuestIsDone) {
  // The equipment screen up on that part alone, in the battle's evolve mode only on Evolve.
  const auto OnPart = [](InventoryPart part) {
    const InventoryController* screen = hub()->InventoryController.Get();
    if (!screen->IsOpen() || screen->Part != part) return false;
    // Each part's root has to be shown exactly when it is the wanted one, so a second part left
    // visible fails as well.
    for (InventoryPart other : {InventoryPart::Equippped, InventoryPart::Evolve, InventoryPart::Craft})
      if (screen->IsPartRootShown(other) != (other == part)) return false;
    // The two sides have to agree: evolve mode on for the Evolve part and off for the others.
    return GameplayController::Existing()->IsEvolving == (part == InventoryPart::Evolve);
  };
  struct Case {
    DailyQuestTargetAction action;
    std::function<bool()> reached;
  };
  // Both the way into the battle and the running battle count, since the fixed wait may end in
  // either. The checkpoint is compared once the battle is running. The inner lambda copies the
  // number, as it outlives this call.
  const auto battleAt = [](int checkpoint) {
    return [checkpoint] {
      return hub()->IsEnteringBattle() || (GameplayController::Existing() && GameplayController::Existing()->isIngame &&
                                           GameplayController::Existing()->currentCheckpoint == checkpoint);
    };
  };
  const std::vector<Case> cases = {
      {DailyQuestTargetAction::PLAY, battleAt(4)},
      {DailyQuestTargetAction::PLAY_CHECKPOINT_3, battleAt(3)},
      {DailyQuestTargetAction::OPEN_SELECT_CHECKPOINT, [] { return hub()->CampaignUIController->IsOpen(); }},
      {DailyQuestTargetAction::OPEN_DAILY_GIFT, [] { return hub()->DailyRewardUIController->IsOpen(); }},
      {DailyQuestTargetAction::OPEN_SETTING, [] { return hub()->SettingUIController->IsOpen(); }},
      {DailyQuestTargetAction::OPEN_SHOP_GEM,
       [] { return hub()->ShopUIController->IsOpen() && hub()->ShopUIController->curIndex == ShopUIController::kGemPage; }},
      {DailyQuestTargetAction::OPEN_INVENTORY_EQUIPMENT, [OnPart] { return OnPart(InventoryPart::Equippped); }},
      {DailyQuestTargetAction::OPEN_INVENTORY_EVOLVE, [OnPart] { return OnPart(InventoryPart::Evolve); }},
      {DailyQuestTargetAction::OPEN_PIGGY_BANK, [] { return hub()->PiggyBankUIController->IsOpen(); }},
  };
  for (const Case& c : cases) {
    // Each case boots afresh, so a screen or battle opened by one cannot satisfy the next.
    BootAt(4);
    TenQuests();
    // The test's own quest takes the first place in a list where nothing is finished or claimed,
    // so it should appear in row 0; the assertion below makes sure before the click.
    store()->DailyQuests[0] = OwnQuest("GO_TEST", c.action, DailyQuestPriceType::Gem, 1);
    const int stamina = store()->Stamina();
    Open();
    ASSERT_EQ(row(0)->QuestIndex, 0);
    game().Run("click " + kRow + "0/BtnGo");
    game().Wait(1.5);
    EXPECT_FALSE(screen()->gameObject()->activeSelf()) << static_cast<int>(c.action);
    EXPECT_TRUE(c.reached()) << static_cast<int>(c.action);
    const bool play = c.action == DailyQuestTargetAction::PLAY || c.action == DailyQuestTargetAction::PLAY_CHECKPOINT_3;
    // Only the two play actions may cost stamina, 10 each; opening a screen is free.
    EXPECT_EQ(store()->Stamina(), play ? stamina - 10 : stamina) << static_cast<int>(c.action);
  }
}

TEST_F(DailyQuestTest, QuestsFinishingInOneFrameGetOneToastEachTwoSecondsApartInOrder) {
  BootAt(4);
  TenQuests();
  DailyQuestNoti* noti = DailyQuestNoti::Existing();
  ASSERT_NE(noti, nullptr);
  // No frame runs between the three calls. The first toast shows at once and the other two wait in
  // the queue.
  store()->CheckQuestAndIncrease("DAILY_LOGIN", 1);
  store()->CheckQuestAndIncrease("OPEN_SILVER_CHEST", 1);
  store()->CheckQuestAndIncrease("BUY_GOLD_WITH_GEM", 1);
  const auto shown = [&] { return noti->Text->text(); };
  // The toast may hold more than the quest's name, so the text is searched rather than compared.
  EXPECT_NE(shown().find(Language::GetKey("DAILY_LOGIN")), std::string::npos) << shown();
  EXPECT_EQ(noti->queueNotice.size(), 2u);
  game().Wait(1.9);
  EXPECT_NE(shown().find(Language::GetKey("DAILY_LOGIN")), std::string::npos) << "still the first";
  // 1.9 + 0.2 seconds step just past the two-second change. The next wait of 2 seconds ends at
  // 4.1, just after the second change.
  game().Wait(0.2);
  EXPECT_NE(shown().find(Language::GetKey("OPEN_SILVER_CHEST")), std::string::npos) << shown();
  game().Wait(2);
  EXPECT_NE(shown().find(Language::GetKey("BUY_GOLD_WITH_GEM")), std::string::npos) << shown();
  EXPECT_TRUE(noti->queueNotice.empty());
  game().Wait(2.5);
  // The last toast also has to go away by itself: it came up about 4 seconds in, and this is
  // checked at 6.6.
  EXPECT_FALSE(noti->IsShowing());
  EXPECT_TRUE(hub()->btnDailyQuest->Notification->activeSelf()) << "the menu's badge counts them";
}

TEST_F(DailyQuestTest, TheHeightMatchHoldsUntilTheLastFullScreenPopupHasClosed) {
  BootAt(4);
  TenQuests();
  Open();
  // Closing the quests and opening the daily reward while they go keeps the height match.
  screen()->OnClose();
  // Called with no frame in between, so the daily reward opens while the quest screen is still
  // closing.
  hub()->OnDailyReward();
  game().Wait(0.6);
  EXPECT_FALSE(screen()->gameObject()->activeSelf());
  // The quest screen has finished closing by now. If its end reset the match without regard to
  // other popups, this would already read 0.
  EXPECT_EQ(hub()->CanvasScaler->matchWidthOrHeight, 1.f);
  hub()->DailyRewardUIController->OnClose();
  game().Wait(0.6);
  // With no full-screen popup left, the canvas goes back to matching the width.
  EXPECT_EQ(hub()->CanvasScaler->matchWidthOrHeight, 0.f);
}
}  // namespace
