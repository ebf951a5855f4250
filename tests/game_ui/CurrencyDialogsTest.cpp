// The currency dialogs as a shortage opens them: the gem-for-coins dialog (its charge worked
// out when the player confirms), the gem packs window (which two packs, bought through the
// store's payment sheet) and the stamina dialog (video or gems).
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "battle/GameplayController.h"
#include "platform/core/Time.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/Analytics.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/PurchaseStore.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "state/AdsManager.h"
#include "state/DailyQuestPlayerData.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/store/BuyGemUIController.h"
#include "ui/store/BuyStaminaUIController.h"
#include "ui/store/GemPackItem.h"
#include "ui/store/UseGemUIController.h"

namespace {
// The accessors look the dialogs up through the hub on each call, so the fixture holds no pointers
// of its own and a test has to boot the menu before using them. The tests set coins, gems or
// stamina in the store first and then open a dialog, by its button or by a direct call.
class DialogsTest : public MenuTest {
 protected:
  static UseGemUIController* useGem() { return hub()->UseGemUIController.Get(); }
  static BuyGemUIController* buyGem() { return hub()->BuyGemUIController.Get(); }
  static BuyStaminaUIController* buyStamina() { return hub()->BuyStaminaUIController.Get(); }

  // The entries of the gem packs window that show, by index.
  static std::vector<int> ShownPacks() {
    // The indices come out ascending, so a test can compare them with an ordered list such as {0,
    // 2}.
    std::vector<int> shown;
    for (int i = 0; i < BuyGemUIController::kPackCount; ++i)
      if (buyGem()->GemPacks[static_cast<size_t>(i)]->gameObject()->activeSelf()) shown.push_back(i);
    return shown;
  }

  // Counts the logged events of one name whose "type" parameter matches. An event without that
  // parameter reads as an empty type, so it is left out of the counts for "UsingGem" and
  // "WatchAd".
  static int EventCount(const std::string& name, const std::string& type) {
    int count = 0;
    for (const nlohmann::json& params : Events(name)) count += params.value("type", "") == type ? 1 : 0;
    return count;
  }
};
}  // namespace

TEST(GemForCoins, TheGemsMakeUpWhatTheCoinsLackAtAHundredEach) {
  // The missing coins are divided by 100 and rounded up: 160 - 100 = 60 still costs 1 gem, and
  // 2001 coins cost 21. Holding more coins than the price gives 0, not a negative charge.
  const struct {
    int price, coins, gems;
  } cases[] = {{160, 100, 1}, {2000, 1500, 5}, {2001, 0, 21}, {2000, 2000, 0}, {100, 300, 0}, {101, 0, 2}};
  for (const auto& c : cases)
    EXPECT_EQ(UseGemUIController::GemsFor(c.price, c.coins), c.gems) << c.price << " with " << c.coins;
}

TEST(GemPacks, TheSecondPackFollowsTheGemsWanted) {
  // Each limit belongs to the lower entry: 80 gems wanted give entry 0 and 81 give entry 1. Entry
  // 2 is no answer here; in the windows opened by the tests below, it shows beside the entry
  // chosen by this function.
  const struct {
    int want, entry;
  } cases[] = {{3, 0}, {80, 0}, {81, 1}, {500, 1}, {501, 3}, {1200, 3}, {2500, 3}, {2501, 4}, {6500, 4}, {6501, 5}};
  for (const auto& c : cases) EXPECT_EQ(BuyGemUIController::SecondEntry(c.want), c.entry) << c.want;
}

TEST_F(DialogsTest, TheGemForCoinsDialogChargesWhatTheCoinsHeldAtConfirmLeaveToPay) {
  Boot();
  // 1500 of 2000 coins leave 500 to make up, hence the 5 gems shown at opening.
  store()->Gold_(1500);
  store()->Gem_(40);
  int runs = 0;
  useGem()->SetupData(2000, "Upgrade", [&runs] { ++runs; });
  EXPECT_TRUE(Up(useGem()));
  EXPECT_EQ(useGem()->TxtDes->text(), "Upgrade with coins and gems?");
  EXPECT_EQ(useGem()->TxtConfirm->text(), "Upgrade");
  EXPECT_EQ(useGem()->TxtGold->text(), "1500/2000");
  EXPECT_EQ(useGem()->TxtGem->text(), "5");

  // Coins land while it is open: they pay their share instead of being zeroed away.
  store()->Gold_(1800);
  // The charge is worked out again here: 2000 - 1800 = 200 coins are lacking, so 2 gems go and 40
  // becomes 38.
  game().Run("click UIController/UseGemUIController/Window/BtnConfirm");
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(store()->Gold, 0);
  EXPECT_EQ(store()->Gem, 38) << "2 gems for the 200 coins still lacking, not the 5 shown at opening";
  // The payment is immediate, but the window takes a moment to close, so its visibility is checked
  // only after this wait.
  game().Wait(0.4);
  EXPECT_FALSE(Up(useGem()));

  // Coins that cover the whole price by then: only coins are taken.
  useGem()->SetupData(1000, "Craft", [&runs] { ++runs; });
  // The dialog was opened with 0 coins, when the price of 1000 would have cost 10 gems. With 1200
  // coins at confirm the gems stay untouched and 200 coins are left.
  store()->Gold_(1200);
  useGem()->OnConfirm();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(store()->Gold, 200);
  EXPECT_EQ(store()->Gem, 38);
}

TEST_F(DialogsTest, TooFewGemsOpenTheGemPacksAndCloseRunsNothing) {
  Boot();
  store()->Gold_(0);
  store()->Gem_(20);
  int runs = 0;
  // With no coins at all, 2001 rounds up to 21 gems, just one more than the 20 held.
  useGem()->SetupData(2001, "Evolve", [&runs] { ++runs; });
  game().Run("click UIController/UseGemUIController/Window/BtnConfirm");
  EXPECT_TRUE(Up(buyGem())) << "21 gems are wanted";
  // The window is told the whole charge of 21 gems, not the single gem that is missing.
  EXPECT_EQ(buyGem()->GemWant(), 21);
  EXPECT_EQ(ShownPacks(), (std::vector<int>{0, 2}));
  EXPECT_TRUE(Up(useGem())) << "the dialog stays as it was";
  EXPECT_EQ(runs, 0);
  EXPECT_EQ(store()->Gem, 20);

  game().Run("click UIController/BuyGemUIController/Window/BtnClose");
  game().Wait(0.4);  // the closing window still covers what is below
  game().Run("click UIController/UseGemUIController/Window/BtnClose");
  game().Wait(0.4);
  EXPECT_FALSE(Up(useGem()));
  EXPECT_FALSE(Up(buyGem()));
  EXPECT_EQ(runs, 0) << "closing pays nothing and runs nothing";
  EXPECT_EQ(store()->Gem, 20);
  // The button is hidden by now, so the handler is called directly.
  useGem()->OnConfirm();
  EXPECT_EQ(runs, 0) << "the dropped action never runs";
}

TEST_F(DialogsTest, AGemPackBoughtOnTheSheetHandsOutItsGems) {
  Boot();
  store()->Gem_(5);
  // 600 lies between 501 and 2500, so entry 3 joins entry 2.
  buyGem()->OnOpen(600);
  EXPECT_EQ(ShownPacks(), (std::vector<int>{2, 3}));
  GemPackItem* pack = buyGem()->GemPacks[2].Get();
  EXPECT_EQ(pack->TxtGems->text(), "1,200");
  EXPECT_EQ(pack->TxtPrice->text(), "$9.99") << "the store's product price";

  // Cancelled on the sheet: nothing.
  game().Run("click UIController/BuyGemUIController/Window/Packs/Pack2/BtnBuy");
  PurchaseStore& sheet = Services::Get().Store();
  // The sheet's current product is dereferenced next, so the test has to stop here if no sheet
  // came up.
  ASSERT_TRUE(sheet.IsSheetOpen());
  EXPECT_EQ(sheet.Current()->title, "1,200 Gems");
  game().Run("click PurchaseSheet/btnCancel");
  // This leaves time for a late credit to arrive before the gems are checked.
  game().Wait(1);
  EXPECT_EQ(store()->Gem, 5);

  // Bought in the menu: the reward popup shows the gems and credits them on its close; the
  // quest counts.
  game().Run("click UIController/BuyGemUIController/Window/Packs/Pack2/BtnBuy");
  game().Run("click PurchaseSheet/btnBuy");
  game().Wait(1);
  ASSERT_TRUE(hub()->RewardUIController->IsOpen());
  EXPECT_EQ(hub()->RewardUIController->gem, 1200);
  EXPECT_EQ(store()->Gem, 5) << "nothing before the popup closes";
  ClaimRewards();
  EXPECT_EQ(store()->Gem, 1205);
  // The lookup gives null when today's list lacks the quest, so its progress is checked only when
  // it is there.
  if (const DailyQuestPlayerData* quest = store()->GetDailyQuest("BUY_GEM")) {
    EXPECT_EQ(quest->Qty(), 1) << "today's quests hold BUY_GEM";
  }

  // Bought during a battle: added at once and the window closes.
  GameplayController::Instance()->isIngame = true;
  // Asking for 50 gems brings up entry 0, whose button is clicked below. The in-game flag alone
  // stands in for the battle.
  buyGem()->OnOpen(50);
  // The answer is set before the click, so this purchase goes through without a click on the
  // sheet.
  game().Run("purchase next buy");
  game().Run("click UIController/BuyGemUIController/Window/Packs/Pack0/BtnBuy");
  game().Wait(1);
  // 1205 + 80 from the smallest pack. No reward popup is claimed in between.
  EXPECT_EQ(store()->Gem, 1285);
  EXPECT_FALSE(Up(buyGem()));
  // The flag was set by hand with no battle behind it, so it is also taken back by hand.
  GameplayController::Instance()->isIngame = false;
}

TEST_F(DialogsTest, StaminaForGemsPassesTheCapAndTooFewGemsWantFifty) {
  Boot();
  store()->Stamina(95);
  // 40 gems fall short of the 50 that the stamina costs.
  store()->Gem_(40);
  game().Run("click UIController/CurrencyUIController/Bar/Stamina/BtnAddStamina");
  ASSERT_TRUE(Up(buyStamina()));
  game().Run("click UIController/BuyStaminaUIController/Window/Gems/BtnBuy");
  EXPECT_TRUE(Up(buyGem()));
  EXPECT_EQ(buyGem()->GemWant(), 50);
  EXPECT_EQ(ShownPacks(), (std::vector<int>{0, 2}));
  EXPECT_EQ(store()->Stamina(), 95);
  game().Run("click UIController/BuyGemUIController/Window/BtnClose");
  game().Wait(0.4);

  store()->Gem_(60);
  game().Run("click UIController/BuyStaminaUIController/Window/Gems/BtnBuy");
  // 95 + 100 = 195, for 50 of the 60 gems.
  EXPECT_EQ(store()->Stamina(), 195) << "no upper limit";
  EXPECT_EQ(store()->Gem, 10);
  // A count of one also shows that the earlier try with too few gems logged no such event.
  EXPECT_EQ(EventCount("Stamina", "UsingGem"), 1);
  game().Wait(0.4);
  EXPECT_FALSE(Up(buyStamina()));
}

TEST_F(DialogsTest, StaminaForAVideoClosesTheDialogAndGivesPlayBack) {
  Boot();
  store()->Stamina(5);
  ASSERT_TRUE(AdsManager::Instance()->IsReady());
  game().Run("click UIController/MainMenuUI/Bottom/btnPlay");
  ASSERT_TRUE(Up(buyStamina())) << "a battle needs more stamina than the player has";
  EXPECT_TRUE(hub()->btnPlay->IsSuspended());
  // The outcome of the video has to be set before the click that starts it.
  game().Run("ad next complete");
  game().Run("click UIController/BuyStaminaUIController/Window/Video/BtnWatch");
  EXPECT_TRUE(Services::Get().Ads().IsShowing()) << "the video is on screen";
  // The event is already logged while the video is still running.
  EXPECT_EQ(EventCount("Stamina", "WatchAd"), 1);
  // The limit of 1800 frames makes a video that never ends fail the checks below instead of
  // hanging the test.
  for (int i = 0; i < 60 * 30 && Services::Get().Ads().IsShowing(); ++i) game().Frames(1);
  game().Wait(2);
  // The video gives 10: 5 + 10 = 15.
  EXPECT_EQ(store()->Stamina(), 15);
  EXPECT_FALSE(Up(buyStamina()));
  EXPECT_FALSE(hub()->btnPlay->IsSuspended()) << "the dialog's close gives Play back";
}
