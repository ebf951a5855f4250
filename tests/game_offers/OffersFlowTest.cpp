// The offers as the player reaches them from the menu: the boost tiers bought in turn, the
// lucky wheel's three ways to spin, the piggy bank's thresholds and hand-out, the rating
// prompt's two links.
#include <cmath>
#include <numeric>
#include <string>

#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "platform/render/Sprite.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "store/LuckySpin.h"
#include "tests/game_store/ShopFixture.h"
#include "ui/RewardStageUIController.h"
#include "ui/RewardUIController.h"
#include "ui/store/BuyGemUIController.h"
#include "ui/store/LuckySpinUIController.h"
#include "ui/store/PiggyBankUIController.h"
#include "ui/store/RateButton.h"
#include "ui/store/RateUIController.h"
#include "ui/store/StarterPackEquipItem.h"
#include "ui/store/StarterPackUIController.h"

namespace {

// Plays the offer windows in a booted menu, mostly by clicking buttons by path, then compares the
// visible widgets with the player's store. Each test shapes a player record, boots from it and
// lets game time pass so that windows, spins and purchases can finish. Purchase and video outcomes
// are scripted just before the click that needs them. Paid rewards reach the store only when the
// reward popup is closed, so balances are checked on both sides of that step.
class OffersTest : public MenuTest {
 protected:
  static StarterPackUIController* boost() { return hub()->StarterPackUIController.Get(); }
  static LuckySpinUIController* wheel() { return hub()->LuckySpinUIController.Get(); }
  static PiggyBankUIController* piggy() { return hub()->PiggyBankUIController.Get(); }
  static RateUIController* rate() { return hub()->RateUIController.Get(); }
  void Click(const std::string& path) { game().Run("click " + path); }
  // Closing the popup is what credits the reward, so a balance read before this call is still the
  // old one. The wait lets the closing finish.
  void CloseRewardPopup() {
    ASSERT_TRUE(Up(hub()->RewardUIController.Get()));
    Click("UIController/RewardUIController/Window/BtnClose");
    game().Wait(1.5);
  }
  // Sums over all kinds of piece, because a pack may put its pieces into whichever kind it draws.
  static int Pieces() { return std::accumulate(store()->Materials.begin(), store()->Materials.end(), 0); }
  // The slot under the pointer, read off the wheel's turn.
  static int SlotShown() { return LuckySpin::SlotAt(-wheel()->Wheel->localRotation()); }
  void WaitForTheWheel() {
    // Steps one frame at a time and gives up after 1800, so a wheel that never stops fails the
    // test instead of hanging it.
    for (int i = 0; i < 30 * 60 && wheel()->IsSpinning(); ++i) game().Frames(1);
    ASSERT_FALSE(wheel()->IsSpinning());
  }
};

TEST_F(OffersTest, TheBoostTiersFollowEachOtherAndEachIsHandedOutOnceWhenPaid) {
  nlohmann::json record = Record();
  // Checkpoint 12 lies in the starter tier's middle step, which gives the 200 gems and 50 pieces
  // checked below.
  record["CheckPoint"] = 12;
  record["EarnedDailyReward"] = true;
  record["ShowStarterPack"] = true;
  record["StarterPackSale"] = true;
  Boot(record);  // the menu build opens the offer by itself
  game().Wait(0.5);
  ASSERT_TRUE(Up(boost()));
  EXPECT_EQ(store()->CountShowStarterPack, 1);
  EXPECT_EQ(boost()->TxtTitle->text(), "STARTER BOOST!!");
  EXPECT_EQ(boost()->TxtGem2->text(), "200 Gems");
  EXPECT_EQ(boost()->TxtMaterial2->text(), "50 Material Piece");
  EXPECT_TRUE(boost()->Pack2->activeSelf()) << "the sale panel while the sale is on";
  EXPECT_FALSE(boost()->Pack1->activeSelf());
  EXPECT_TRUE(boost()->Countdown->activeSelf());
  ASSERT_EQ(boost()->items.size(), 4u);
  std::vector<std::string> ids;
  for (const ItemInventoryBase& def : boost()->items) {
    EXPECT_EQ(def.Rarity, Rarity::Uncommon);
    // Remembers the offered IDs now, because the kept set is emptied on purchase and the granted
    // items must still be compared with it.
    ids.push_back(def.ID);
  }
  EXPECT_EQ(store()->StarterPackCurrentItems, ids);
  EXPECT_EQ(boost()->StarterPackEquipItems2[0]->TxtEquipName->text(), boost()->items[0].Name);

  const std::string starter = "UIController/StarterPackUIController/Window/Buttons/BtnStarterPack";
  // The answer is queued before the click and applies to the next purchase sheet alone, so each
  // purchase below sets its own.
  game().Run("purchase next cancel");
  Click(starter);
  game().Wait(1.5);
  EXPECT_FALSE(store()->StarterPackGranted) << "a cancelled sheet hands out nothing";
  EXPECT_TRUE(Up(boost()));

  // Balances are taken after the cancelled attempt, so what follows measures the paid purchase.
  const int gems = store()->Gem;
  const int pieces = Pieces();
  const size_t owned = store()->Inventory.size();
  game().Run("purchase next buy");
  Click(starter);
  game().Wait(1.5);
  // The tier is marked and the window closed as soon as the payment succeeds, ahead of the gems,
  // which still wait for the popup.
  EXPECT_TRUE(store()->StarterPackGranted);
  EXPECT_FALSE(store()->StarterPackSale);
  EXPECT_FALSE(store()->ShowStarterPack);
  EXPECT_TRUE(store()->StarterPackCurrentItems.empty());
  EXPECT_FALSE(store()->ExpertPackGranted);
  EXPECT_FALSE(Up(boost()));
  EXPECT_FALSE(Shown(hub()->btnStarterPack));
  EXPECT_EQ(store()->Gem, gems) << "credited when the popup closes";
  CloseRewardPopup();
  EXPECT_EQ(store()->Gem, gems + 200);
  EXPECT_EQ(Pieces(), pieces + 50);
  // One entry at exactly 50, together with the total rising by 50, shows that the pieces were not
  // split over several kinds.
  EXPECT_EQ(std::count(store()->Materials.begin(), store()->Materials.end(), 50), 1) << "one kind of piece";
  ASSERT_EQ(store()->Inventory.size(), owned + 4);
  // New items are appended in the offer's order, so they start at the old inventory size.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(store()->Inventory[owned + i].ID, ids[i]);

  // The expert tier shows the normal panel even in a sale phase.
  store()->StarterPackSale = true;
  hub()->OnOpenStarterPack();
  game().Wait(0.5);
  EXPECT_EQ(boost()->TxtTitle->text(), "EXPERT BOOST!!");
  EXPECT_EQ(boost()->TxtGem->text(), "400 Gems");
  EXPECT_TRUE(boost()->Pack1->activeSelf());
  EXPECT_FALSE(boost()->Pack2->activeSelf());
  EXPECT_FALSE(boost()->Countdown->activeSelf());
  EXPECT_TRUE(boost()->BtnExpertPack->activeSelf());
  EXPECT_FALSE(boost()->BtnStarterPack->activeSelf());
  game().Run("purchase next buy");
  Click("UIController/StarterPackUIController/Window/Buttons/BtnExpertPack");
  game().Wait(1.5);
  EXPECT_TRUE(store()->ExpertPackGranted);
  EXPECT_FALSE(store()->HeroPackGranted);
  CloseRewardPopup();
  // Counted from the balance before the starter pack: 200 + 400.
  EXPECT_EQ(store()->Gem, gems + 600);

  hub()->OnOpenStarterPack();
  game().Wait(0.5);
  EXPECT_EQ(boost()->TxtTitle->text(), "HERO BOOST!!");
  EXPECT_EQ(boost()->TxtGem->text(), "500 Gems");
  game().Run("purchase next buy");
  Click("UIController/StarterPackUIController/Window/Buttons/BtnHeroPack");
  game().Wait(1.5);
  EXPECT_TRUE(store()->HeroPackGranted);
  CloseRewardPopup();
  // All three packs together: 200 + 400 + 500.
  EXPECT_EQ(store()->Gem, gems + 1100);
}

TEST_F(OffersTest, TheWheelSpinsFreeByVideoAndForGemsAndStopsOnTheSlotItPays) {
  nlohmann::json record = Record();
  record["CheckPoint"] = 8;
  record["EarnedDailyReward"] = true;
  record["FreeLuckySpinCount"] = 3;
  record["Gem"] = 10;
  // Free Spin, Gems x5, Try Again, Coins x500, Piggy Gems: totals 10, 22, 32, 57, 65.
  record["ListLSItem"] = {3, 1, 4, 0, 5};
  record["LastOnlineDay"] = 69;  // today: no new day draws the slots again
  Boot(record);
  game().Wait(3);  // a video is ready by now
  ScriptedRandom random;
  // The wheel draws from this source from now on. Its ranges decide the slot and its values where
  // inside the slot the wheel stops, so both are set before each spin.
  wheel()->random = &random;
  const std::string w = "UIController/LuckySpinUIController/Window/";
  Click("UIController/MainMenuUI/Left/HBtnLuckySpin/BtnLuckySpin");
  game().Wait(0.5);
  ASSERT_TRUE(Up(wheel()));
  EXPECT_EQ(wheel()->TxtSpinFree->text(), "Free (3)");

  // Free: the draw gives the free-spin slot, banked again before the buttons come back.
  random.ranges = {0};
  random.values = {1.f};
  Click(w + "Side/BtnRollFree");
  // The spin is spent at the click, before the wheel has stopped; the prize brings the count back
  // to 3 later.
  EXPECT_EQ(store()->FreeLuckySpinCount, 2);
  game().Wait(1);
  // Clicked one second into the spin, while the wheel is still turning.
  Click(w + "BtnClose");
  game().Wait(1);
  EXPECT_TRUE(Up(wheel()) && !wheel()->IsClosing()) << "the close waits while the wheel turns";
  WaitForTheWheel();
  // The draw of 0 is below the first total of 10, so slot 0 wins; the wheel's own angle must agree
  // with it.
  EXPECT_EQ(wheel()->drawnSlot(), 0);
  EXPECT_EQ(SlotShown(), 0);
  EXPECT_EQ(store()->FreeLuckySpinCount, 3);
  EXPECT_TRUE(Shown(wheel()->BtnRollFree));
  EXPECT_EQ(wheel()->TxtSpinFree->text(), "Free (3)");

  // Video: offered beside a gem spin of 3 when no free spin is banked.
  store()->FreeLuckySpinCount = 0;
  // The count was changed behind the window's back, so the buttons have to be refreshed by hand.
  wheel()->CheckButtons();
  EXPECT_TRUE(Shown(wheel()->BtnRollAd));
  EXPECT_TRUE(Shown(wheel()->BtnRollGem));
  EXPECT_EQ(wheel()->TxtGemCost->text(), "3");
  // Totals are 10, 22, 32: 22 is not below the second total, so the third slot, index 2, wins.
  random.ranges = {22};  // the Try Again slot
  random.values = {0.f};
  game().Run("ad next complete");
  Click(w + "Side/BtnRollAd");
  // Long enough for the video to play through, since the spin starts after it.
  game().Wait(17);
  WaitForTheWheel();
  EXPECT_EQ(SlotShown(), 2);
  EXPECT_EQ(Events("UsingLuckySpin").size(), 1u);
  // A video spin starts a cooldown, and a few seconds of it have already run off.
  EXPECT_GT(store()->LuckySpinTime, 280);
  EXPECT_EQ(store()->Gem, 10);
  EXPECT_FALSE(Up(hub()->RewardUIController.Get())) << "Try Again pays nothing";

  // Gems: alone while the video cools down, dearer by the minutes left.
  EXPECT_TRUE(Shown(wheel()->BtnRollGem2));
  EXPECT_FALSE(Shown(wheel()->BtnRollAd));
  // Between 240 and 299 seconds left the price is 5, so the exact moment of this reading does not
  // matter.
  const int price = LuckySpin::GemPrice(store()->LuckySpinTime);
  EXPECT_EQ(price, 5);
  EXPECT_EQ(wheel()->TxtGemCost2->text(), "5");
  random.ranges = {12};  // the gems slot
  random.values = {0.2f};
  Click(w + "Side/BtnRollGem2");
  // The price is taken at the click, not when the wheel stops.
  EXPECT_EQ(store()->Gem, 10 - price);
  WaitForTheWheel();
  EXPECT_EQ(SlotShown(), 1);
  CloseRewardPopup();
  // The prize of 5 gems happens to equal the price, so the balance is back at 10.
  EXPECT_EQ(store()->Gem, 10 - price + 5);
  EXPECT_EQ(Events("UsingLuckySpin").back().value("type", ""), "UsingGem");

  // Too few gems: the gem packs window asks for the price; nothing is spent.
  store()->Gem_(1);
  Click(w + "Side/BtnRollGem2");
  game().Frames(2);
  EXPECT_TRUE(Up(hub()->BuyGemUIController.Get()));
  EXPECT_FALSE(wheel()->IsSpinning());
  EXPECT_EQ(store()->Gem, 1);
}

TEST_F(OffersTest, ThePiggyBankOpensFromSixHundredAndHandsOutItsWholeBalanceWhenPaid) {
  nlohmann::json record = Record();
  record["CheckPoint"] = 5;
  record["EarnedDailyReward"] = true;
  // One gem below the opening threshold, with no countdown running.
  record["PiggyBankData"] = {{"GemCollected", 599}, {"TimeToRestart", -1}, {"GemCollectedInGame", 0}};
  Boot(record);
  const std::string pig = "UIController/MainMenuUI/Left/HBtnPiggyBank/btnPiggyBank";
  Click(pig);
  game().Wait(0.5);
  ASSERT_TRUE(Up(piggy()));
  EXPECT_TRUE(piggy()->BtnClaim->IsSuspended());
  EXPECT_FALSE(piggy()->BtnClaim->Enable);
  EXPECT_EQ(piggy()->Pig->sprite(), piggy()->PigOff);
  EXPECT_FALSE(piggy()->TimeleftZone->activeSelf());
  // Opening the screen must not start the countdown while the bank cannot be broken yet.
  EXPECT_EQ(store()->PiggyBankData.TimeToRestart, -1);

  piggy()->OnClose();
  game().Wait(0.5);
  // Changed while the screen is closed, so it is the next opening that notices the bank is ready
  // and starts the countdown.
  store()->PiggyBankData.GemCollected = 700;
  Click(pig);
  game().Wait(0.5);
  // Allows up to three seconds to have passed since the countdown began.
  EXPECT_GT(store()->PiggyBankData.TimeToRestart, Constants::PIGGY_BANK_TIME - 3);
  EXPECT_TRUE(piggy()->TimeleftZone->activeSelf());
  EXPECT_EQ(piggy()->TxtTimeLeft->text(), "2d 0h");
  EXPECT_EQ(piggy()->Pig->sprite(), piggy()->PigOn);
  EXPECT_FALSE(piggy()->BtnClaim->IsSuspended());
  EXPECT_FLOAT_EQ(piggy()->PrgGem->fillAmount(), 0.7f);
  EXPECT_EQ(piggy()->TxtGemCollected->text(), "700");

  const int gems = store()->Gem;
  game().Run("purchase next buy");
  Click("UIController/PiggyBankUIController/Window/BtnClaim");
  game().Wait(1.5);
  // The bank is emptied and its countdown stopped on payment, yet the gems arrive with the popup's
  // close. The reward therefore has to carry the old balance of 700, as the bank no longer holds
  // it.
  EXPECT_EQ(store()->PiggyBankData.GemCollected, 0);
  EXPECT_EQ(store()->PiggyBankData.TimeToRestart, -1);
  EXPECT_FALSE(Up(piggy()));
  EXPECT_EQ(store()->Gem, gems);
  CloseRewardPopup();
  EXPECT_EQ(store()->Gem, gems + 700);
}

TEST_F(OffersTest, ThePiggyBankEmptiesWhenItsOpenScreenSeesTheCountdownEnd) {
  nlohmann::json record = Record();
  record["CheckPoint"] = 5;
  record["EarnedDailyReward"] = true;
  record["PiggyBankData"] = {{"GemCollected", 1250}, {"TimeToRestart", -1}, {"GemCollectedInGame", 0}};
  Boot(record);
  // Set after the boot, so that the three seconds are still ahead when the screen opens.
  store()->PiggyBankData.TimeToRestart = 3;
  piggy()->OnOpen();
  game().Wait(0.5);
  EXPECT_FLOAT_EQ(piggy()->PrgGem->fillAmount(), 1.f) << "a bank above 1000 shows a full bar";
  // With the half second before, this passes the end of the countdown while the screen stays open.
  // The screen itself must empty the bank and switch back to its locked look.
  game().Wait(4);
  EXPECT_EQ(store()->PiggyBankData.GemCollected, 0);
  EXPECT_EQ(store()->PiggyBankData.TimeToRestart, -1);
  EXPECT_FALSE(piggy()->TimeleftZone->activeSelf());
  EXPECT_TRUE(piggy()->BtnClaim->IsSuspended());
}

TEST_F(OffersTest, TheRatingPromptLeadsToTheStorePageOrAFeedbackMail) {
  std::vector<std::string> opened;
  // Records links instead of opening them. The lambda refers to a local vector, so it must be
  // taken out again before the test ends, which the last line does.
  LinkOpener::SetOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  Boot(Record());
  // The ladder's close offers it when the rating is due.
  RewardStageUIController* ladder = hub()->RewardStageUIController.Get();
  ladder->OnOpen(0);
  game().Wait(0.5);
  // Raised while the ladder is open; its close shows the prompt and clears the flag, so the prompt
  // is not offered twice.
  hub()->IsShowRating = true;
  ladder->OnClose();
  game().Wait(1);
  ASSERT_TRUE(Up(rate()));
  EXPECT_FALSE(hub()->IsShowRating);
  // Turns the stars into one text, such as "**..." for two of five, so a single comparison checks
  // them all.
  const auto lit = [] {
    std::string stars;
    for (const Ref<RateButton>& star : rate()->BtnStars) stars += star->Enable ? '*' : '.';
    return stars;
  };
  // Four stars are lit before any click, but this is not yet a choice: the finger still points and
  // the rate button stays hidden.
  EXPECT_EQ(lit(), "****.");
  EXPECT_TRUE(rate()->RateClickFinger->activeSelf());
  EXPECT_FALSE(Shown(rate()->BtnRate));

  const std::string stars = "UIController/RateUIController/Window/Stars/Star";
  Click(stars + "3");
  Click(stars + "5");
  EXPECT_EQ(lit(), "*****");
  EXPECT_EQ(rate()->TxtRate->text(), "Rate Now");
  EXPECT_FALSE(rate()->RateClickFinger->activeSelf());
  // Picking fewer stars after more must switch off the upper ones and change the button from
  // rating to feedback.
  Click(stars + "2");
  EXPECT_EQ(lit(), "**...");
  EXPECT_EQ(rate()->TxtRate->text(), "Send Feedback");
  const int count = store()->ShowRateCount;
  Click("UIController/RateUIController/Window/BtnRate");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], LinkOpener::MailLink(Services::Get().Settings().links.supportEmail,
                                            Application::version() + " User " + Application::deviceUniqueIdentifier(),
                                            ""));
  EXPECT_EQ(store()->ShowRateCount, count + 1);
  // Feedback leaves the prompt enabled for a later time, whereas going to the store page below
  // switches it off. Both add to the count.
  EXPECT_TRUE(store()->ShowRate);
  game().Wait(0.5);
  EXPECT_FALSE(Up(rate()));

  // The prompt is opened directly here, without the ladder, as only its button's target is tested
  // now.
  rate()->OnOpen();
  game().Frames(2);
  Click(stars + "5");
  Click("UIController/RateUIController/Window/BtnRate");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], Services::Get().Settings().links.storePage);
  EXPECT_FALSE(store()->ShowRate);
  EXPECT_EQ(store()->ShowRateCount, count + 2);
  game().Wait(0.5);

  rate()->OnOpen();
  game().Frames(2);
  Click(stars + "1");
  Click("UIController/RateUIController/Window/BtnLater");
  // Putting it off also counts as shown, but opens no link even with a star picked.
  EXPECT_EQ(store()->ShowRateCount, count + 3);
  EXPECT_EQ(opened.size(), 2u);
  LinkOpener::SetOpener({});
}

}  // namespace
