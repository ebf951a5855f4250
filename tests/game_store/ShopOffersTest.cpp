// The shop's paid offers through the purchase sheet and their hand-outs: the day's special
// packages (drawn each new day, captioned, granted once), gem and piece packs, the
// seven-day gem pass with its claims, and the free coins.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/sys/Clock.h"
#include "platform/sys/Log.h"
#include "platform/ui/Text.h"
#include "state/DataManager.h"
#include "store/GemPass.h"
#include "store/ShopPacks.h"
#include "store/SpecialPackages.h"
#include "tests/game_store/ShopFixture.h"
#include "ui/RewardUIController.h"
#include "ui/UIButton.h"
#include "ui/battle/GachaponController.h"
#include "ui/store/GoldUIButton.h"
#include "ui/store/SpecialPackageItemEditor.h"

namespace {

// Follows paid and free offers from the button to the player data. A purchase or video outcome is
// set by a console command, the click starts it, and after a delay the shop's grant opens the
// reward popup, whose closing credits the gems and coins; in a battle a gem pack is credited
// directly. Some tests call the grant methods themselves to leave out the payment. Tests that fix
// the day's packages must also set LastOnlineDay to today, or the shop takes it for a new day and
// draws others. The pack table and the gem pass steps are also checked alone, without the game.
constexpr const char* kSpecial = "UIController/ShopUIController/Pages/Viewport/Content/Page0/Body/";
constexpr const char* kGems = "UIController/ShopUIController/Pages/Viewport/Content/Page2/Body/";

class ShopOffers : public ShopTest {
 protected:
  // Buys on the page in view; the payment comes back after the store's latency.
  void Buy(int page, const std::string& button) {
    // The shop may have closed after an earlier hand-out, so it is opened again only when needed.
    if (!shop()->isOpening) OpenShop();
    shop()->CenterToIndex(page);
    game().Frames(2);
    // Must come before the click, as it decides how the next purchase sheet ends.
    game().Run("purchase next buy");
    Click(button);
    game().Wait(1.5);
    // The reward is credited when the popup closes. Without this step a caller would still see the
    // old gem and coin counts.
    ClaimRewards();
  }
  static RewardUIController* popup() { return hub()->RewardUIController.Get(); }
  static std::string Caption(int slot) { return shop()->SpecialPackageItemEditors[size_t(slot)]->TxtName->text(); }
};

using ShopOffersInBattle = ShopOffers;

TEST(ShopPacks, WhatEachPackAndProductHandsOut) {
  const int gems[] = {80, 500, 1200, 2500, 6500, 14000};
  for (int pack = 1; pack <= 6; ++pack) EXPECT_EQ(ShopPacks::GemPackGems(pack), gems[pack - 1]);
  EXPECT_EQ(ShopPacks::GemPackGems(ShopPacks::kMarketGemPack), 150);
  // Numbers without a pack give a result that tests false, so a caller has to check it before
  // granting anything.
  for (int bad : {0, 8, -1}) EXPECT_FALSE(ShopPacks::GemPackGems(bad)) << bad;
  const int piecePackGems[] = {50, 100, 200, 500};
  const int each[] = {10, 20, 40, 80};
  for (int pack = 1; pack <= 4; ++pack) {
    const auto reward = ShopPacks::PiecePack(pack);
    // Stops the test if there is no reward, because the next lines dereference it.
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->gem, piecePackGems[pack - 1]);
    for (int pieces : reward->pieces) EXPECT_EQ(pieces, each[pack - 1]);
  }
  EXPECT_FALSE(ShopPacks::PiecePack(5));
  EXPECT_EQ(ShopPacks::ForProduct("gem_pack_6").pack, 6);
  EXPECT_EQ(ShopPacks::ForProduct("gem_pack_market").pack, ShopPacks::kMarketGemPack);
  EXPECT_EQ(ShopPacks::ForProduct("piece_pack_4").grant, ShopPacks::Grant::PiecePack);
  EXPECT_EQ(ShopPacks::ForProduct("special_package").grant, ShopPacks::Grant::SpecialPackage);
  EXPECT_EQ(ShopPacks::ForProduct("gem_pass_7_days").grant, ShopPacks::Grant::GemPass);
  EXPECT_EQ(ShopPacks::ForProduct("no_ads").grant, ShopPacks::Grant::NoAds);
  // The whole product name has to match: "gem_pack_10" must not pass as pack 1, and a prefix
  // without a number is no pack.
  for (const char* other : {"gem_pack_7", "gem_pack_10", "piece_pack_0", "boost_hero", "gem_pack_"})
    EXPECT_EQ(ShopPacks::ForProduct(other).grant, ShopPacks::Grant::None) << other;
}

TEST_F(ShopOffers, GemAndPiecePacksAreHandedOutOnceTheyArePaid) {
  Boot(Record());
  Buy(ShopUIController::kGemPage, std::string(kGems) + "Packs/Pack2/BtnBuy");
  EXPECT_EQ(Gems(), 500);
  // The sheet is cancelled this time, so the balance has to stay at the 500 from the first pack.
  game().Run("purchase next cancel");
  Click(std::string(kGems) + "Packs/Pack6/BtnBuy");
  game().Wait(1);
  EXPECT_EQ(Gems(), 500) << "a cancelled sheet hands out nothing";

  // This is a copy, so it keeps the counts from before the purchase while the store's own list
  // changes.
  const std::vector<int> pieces = store()->Materials;
  Buy(ShopUIController::kPiecePage,
      "UIController/ShopUIController/Pages/Viewport/Content/Page4/Body/Pack2/BtnBuy");
  // The second piece pack brings 100 gems on top of the 500, and 20 pieces of each of the four
  // kinds.
  EXPECT_EQ(Gems(), 600);
  for (size_t kind = 0; kind < 4; ++kind) EXPECT_EQ(store()->Materials[kind], pieces[kind] + 20);
}

TEST_F(ShopOffers, AnUnknownGemPackHandsOutNothingAndCountsNoPurchase) {
  Boot(Record());
  OpenShop();
  // Capturing has to start before the bad grant, or its log line would be missed.
  Log::StartCapture();
  // The gem quest may not be among the player's daily quests, in which case the lookup gives null
  // and the count checks are skipped.
  const DailyQuestPlayerData* quest = store()->GetDailyQuest("BUY_GEM");
  const int before = quest != nullptr ? quest->Qty() : 0;
  shop()->GrantGemPack(9);
  game().Wait(1);
  EXPECT_FALSE(popup()->IsOpen());
  EXPECT_EQ(Gems(), 0);
  EXPECT_TRUE(Log::CapturedContains("there is no gem pack 9"));
  if (quest != nullptr) {
    EXPECT_EQ(store()->GetDailyQuest("BUY_GEM")->Qty(), before);
  }
  shop()->GrantGemPack(1);
  game().Wait(1);
  ASSERT_TRUE(popup()->IsOpen());
  EXPECT_EQ(popup()->gem, 80);
  EXPECT_EQ(Gems(), 0) << "nothing before the popup closes";
  if (quest != nullptr) {
    // The purchase counts for the quest at the grant, while the gems wait until the popup is
    // closed.
    EXPECT_EQ(store()->GetDailyQuest("BUY_GEM")->Qty(), before + 1);
  }
  ClaimRewards();
  EXPECT_EQ(Gems(), 80);
  shop()->GrantPiecePack(0);
  game().Wait(1);
  EXPECT_FALSE(popup()->IsOpen());
  EXPECT_EQ(Gems(), 80);
}

TEST_F(ShopOffers, TheSpecialPackagesAreDrawnAgainOnANewDay) {
  nlohmann::json record = Record();
  record["SpecialPackageIDs"] = {0, 1, 2, 3};
  record["LastOnlineDay"] = 12;  // long ago: the shop's check finds a new day
  Boot(record);
  // The store's own loop may have drawn the day already; either way the shop shows today's.
  OpenShop();
  const std::vector<int>& ids = store()->SpecialPackageIDs;
  ASSERT_EQ(ids.size(), 4u);
  EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  // A set drops duplicates, so a size of 4 shows that the four ids differ. Together with the
  // sorting and the range check, this describes a valid draw without fixing its outcome.
  EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 4u);
  for (int id : ids) EXPECT_TRUE(id >= 0 && id <= 10) << id;
  // Today's day of the year is stored with the draw, which keeps the packages the same for the
  // rest of the day.
  EXPECT_EQ(store()->LastOnlineDay, Clock::LocalNow().DayOfYear());
  for (size_t slot = 0; slot < 4; ++slot) {
    // The widgets follow the ids slot by slot, so the stored order is also the order on the page.
    EXPECT_EQ(shop()->SpecialPackageItemEditors[slot]->Id, ids[slot]);
    EXPECT_EQ(Caption(static_cast<int>(slot)), shop()->SpecialPackageCaption(ids[slot]));
  }
}

TEST_F(ShopOffers, TheDaysPackagesNameTheRaritiesTheyGiveAndAreGrantedOnce) {
  nlohmann::json record = Record();
  record["SpecialPackageIDs"] = {2, 6, 9, 10};
  // Best shield Special; no weapon at all.
  record["Inventory"] = {Item("eq12", 1, 2, 0), Item("eq8", 1, 0, 1)};
  Boot(record);
  // Set after the boot, because the store's own loop may already have replaced the ids from the
  // record. With today's day in place, opening the shop keeps the ids given next.
  store()->LastOnlineDay = Clock::LocalNow().DayOfYear();
  store()->SpecialPackageIDs = {2, 6, 9, 10};
  OpenShop();
  // A random item comes one rarity above the best one owned of its kind: the Special shield leads
  // to Rare. With no weapon owned, the offer starts at Uncommon.
  EXPECT_EQ(Caption(1), "x1 Random Rare Shield");
  EXPECT_EQ(Caption(2), "x1 Random Uncommon Weapon");
  const size_t items = Items();
  const int weaponPieces = store()->Materials[3];
  Buy(ShopUIController::kSpecialPage, std::string(kSpecial) + "BtnBuySpecialPackage");
  EXPECT_EQ(store()->Materials[3], weaponPieces + shop()->SpecialPackageItems[2].Qty);
  // Stops the test here if the two items are missing, as the checks below index them. They are
  // added in slot order, shield first and weapon second.
  ASSERT_EQ(Items(), items + 2);
  EXPECT_EQ(store()->Inventory[items].Category, Category::Shield);
  EXPECT_EQ(store()->Inventory[items].Rarity, Rarity::Rare);
  EXPECT_EQ(store()->Inventory[items + 1].Category, Category::Weapon);
  EXPECT_EQ(store()->Inventory[items + 1].Rarity, Rarity::Uncommon);
  // Besides its items, the purchase turns NoAd on and marks the package as bought, which is what
  // removes its page.
  EXPECT_TRUE(store()->NoAd);
  EXPECT_TRUE(store()->BuySpecialPackage);
  game().Wait(1);
  EXPECT_FALSE(shop()->gameObject()->activeSelf()) << "a shop hand-out closes the shop";

  // The page is gone for good: the shop opens on the chests, and a swipe back stays there.
  OpenShop();
  EXPECT_FALSE(shop()->ShopTransform[0]->gameObject()->activeSelf());
  EXPECT_FALSE(shop()->PageBtns[0]->gameObject()->activeInHierarchy());
  EXPECT_EQ(shop()->curIndex, ShopUIController::kChestPage);
  // Drags to the right, towards page 0, which no longer exists for this player; the shop must stay
  // on the chest page.
  game().Run("drag 300 400 1000 400 0.1");
  game().Wait(1);
  EXPECT_EQ(shop()->curIndex, ShopUIController::kChestPage);
}

TEST_F(ShopOffers, ARandomItemPackageNeverOffersMoreThanTheCatalogueHas) {
  nlohmann::json record = Record();
  record["SpecialPackageIDs"] = {0, 1, 6, 8};
  record["Inventory"] = {Item("eq13", 1, 3, 0), Item("eq6", 0, 3, 1, false, true)};  // a Rare shield; a removed helmet
  Boot(record);
  store()->LastOnlineDay = Clock::LocalNow().DayOfYear();
  store()->SpecialPackageIDs = {0, 1, 6, 8};
  OpenShop();
  // One step above the owned Rare shield would be SuperRare. As the catalogue has none, the offer
  // stays at Rare.
  EXPECT_EQ(Caption(2), "x1 Random Rare Shield") << "no SuperRare shield exists";
  EXPECT_EQ(Caption(3), "x1 Random Uncommon Helmet") << "a removed helmet does not count";
  // The grant below must run with the shop closed: called that way, it hands everything out but
  // leaves BuySpecialPackage false.
  shop()->OnClose();
  game().Wait(1);
  const size_t items = Items();
  const int gold = store()->Gold;
  shop()->GrantSpecialPackage();  // the daily market's hand-out: the shop is not showing
  game().Wait(1);
  ClaimRewards();
  EXPECT_FALSE(store()->BuySpecialPackage);
  ASSERT_EQ(Items(), items + 2);
  EXPECT_EQ(store()->Inventory[items].Rarity, Rarity::Rare);
  EXPECT_EQ(store()->Inventory[items + 1].Rarity, Rarity::Uncommon);
  // Package 0 gives gems and package 1 gold, each in the amount its entry's Qty holds.
  EXPECT_EQ(Gems(), shop()->SpecialPackageItems[0].Qty);
  EXPECT_EQ(store()->Gold, gold + shop()->SpecialPackageItems[1].Qty);
}

TEST_F(ShopOffers, AMarketHandOutLeavesTheShopsPageInPlace) {
  nlohmann::json record = Record();
  Boot(record);
  store()->LastOnlineDay = Clock::LocalNow().DayOfYear();
  store()->SpecialPackageIDs = {0, 1, 2, 3};
  // A precondition of the test: with the shop showing, the grant would count as the shop's own
  // sale.
  ASSERT_FALSE(shop()->gameObject()->activeSelf());
  shop()->GrantSpecialPackage();
  game().Wait(1);
  ClaimRewards();
  EXPECT_FALSE(store()->BuySpecialPackage);
  EXPECT_GT(Gems(), 0);
}

TEST_F(ShopOffers, TheFirstPassPaysAHundredAtOnceAndEachClaimPaysItsWaitingDays) {
  Boot(Record());
  // The amounts below hold for a first pass only, which pays 100 a day instead of 120.
  ASSERT_TRUE(store()->Gem7DayBuyFirstTime);
  OpenShop();
  shop()->CenterToIndex(ShopUIController::kGemPage);
  EXPECT_TRUE(shop()->Gem7Days->activeSelf());
  EXPECT_FALSE(shop()->Gem7DaysBonus->activeSelf());
  Buy(ShopUIController::kGemPage, std::string(kGems) + "Pass/Gem7Days/BtnBuy");
  // Buy returns before the first day's gems have come, so its own claim does not take them; this
  // extra second brings up their popup.
  game().Wait(1);
  EXPECT_TRUE(store()->Gem7DayBuy);
  ASSERT_TRUE(popup()->IsOpen()) << "the first day's gems come a second after the activation";
  EXPECT_EQ(popup()->gem, 100);
  EXPECT_EQ(Gems(), 0) << "nothing before the popup closes";
  ClaimRewards();
  EXPECT_EQ(Gems(), 100);
  EXPECT_FALSE(shop()->Gem7Days->activeSelf());
  // The total is seven days at 100 gems.
  EXPECT_EQ(shop()->TxtTotalClaim->text(), "700");
  const int claimedAfterFirst = store()->Gem7DayClaimedCount;
  // Whether the first day is already counted depends on the running loop, so both 0 and 1 are
  // accepted and the later checks count from this value.
  EXPECT_LE(claimedAfterFirst, 1);

  // Three days waiting at once.
  store()->Gem7DayNotClaimCount = 3;
  // The waiting days were written straight into the store, so the page has to be refreshed by hand
  // before its text is read.
  shop()->HandleUIGem7Days();
  EXPECT_EQ(shop()->TxtClaimCount->text(),
            "Tap to claim x300 gems \n(" + std::to_string(claimedAfterFirst) + "/7)");
  // The waiting marks follow the claimed days: with one day claimed, days 1 to 3 are marked. After
  // the claim below, days 0 to 3 are on.
  for (int day = claimedAfterFirst; day < claimedAfterFirst + 3; ++day) EXPECT_TRUE(shop()->Wait[size_t(day)]->activeSelf());
  Click(std::string(kGems) + "Pass/Claim/BtnGem7DaysClaim");
  game().Wait(0.5);
  ASSERT_TRUE(popup()->IsOpen());
  EXPECT_EQ(popup()->gem, 300);
  EXPECT_EQ(Gems(), 100);
  ClaimRewards();
  EXPECT_EQ(Gems(), 400);
  EXPECT_EQ(store()->Gem7DayClaimedCount, claimedAfterFirst + 3);
  for (int day = 0; day < claimedAfterFirst + 3; ++day) EXPECT_TRUE(shop()->On[size_t(day)]->activeSelf()) << day;
  EXPECT_TRUE(shop()->BtnGem7DaysClaim->IsSuspended()) << "nothing waits now";

  // The seventh claimed day ends the pass; the next one pays 120 a day.
  store()->Gem7DayNotClaimCount = 7 - store()->Gem7DayClaimedCount;
  // Kept aside because the claim sets the waiting count back to 0, while the amounts are checked
  // afterwards.
  const int waiting = store()->Gem7DayNotClaimCount;
  shop()->On7DaysClaim();
  game().Wait(0.5);
  EXPECT_EQ(popup()->gem, waiting * 100);
  ClaimRewards();
  EXPECT_EQ(Gems(), 400 + waiting * 100);
  // The end of the pass clears the purchase and the day count, and also the first-time flag, which
  // raises the next pass to 120 a day.
  EXPECT_FALSE(store()->Gem7DayBuy);
  EXPECT_FALSE(store()->Gem7DayBuyFirstTime);
  EXPECT_EQ(store()->Gem7DayClaimedCount, 0);
  EXPECT_TRUE(shop()->Gem7DaysBonus->activeSelf());
  store()->Gem7DayTimeGetFree = 500;  // no day made claimable by the loop meanwhile
  shop()->ActivateGemPass();
  game().Wait(2);
  // The second pass totals 7 x 120 = 840.
  EXPECT_EQ(shop()->TxtTotalClaim->text(), "840");
  EXPECT_EQ(shop()->TxtClaimPerDay->text(), "+120 <color=#ffffff>every day</color>");
  EXPECT_EQ(store()->Gem7DayClaimedCount, 0) << "paid without counting a day";
  ASSERT_TRUE(popup()->IsOpen());
  EXPECT_EQ(popup()->gem, 120);
}

TEST(GemPassRules, TheClaimSteps) {
  PlayerData player;
  player.Gem7DayBuy = true;
  player.Gem7DayNotClaimCount = 2;
  player.Gem7DayClaimedCount = 5;
  // Two waiting days at 100 pay 200 and move the claimed count from 5 to 7, which is why the pass
  // can end two lines below.
  EXPECT_EQ(GemPass::TakeWaitingDays(player), 200);
  EXPECT_EQ(player.Gem7DayNotClaimCount, 0);
  EXPECT_TRUE(GemPass::EndWhenComplete(player));
  EXPECT_FALSE(player.Gem7DayBuy);
  EXPECT_EQ(GemPass::GemsPerDay(player), 120);
  // A damaged record: negative days claim nothing, a count past seven still ends the pass.
  player.Gem7DayBuy = true;
  player.Gem7DayNotClaimCount = -4;
  player.Gem7DayClaimedCount = 9;
  // Negative waiting days are treated as none, so they neither take gems away nor lower the
  // claimed count. The end check accepts 9 because it asks for seven or more.
  EXPECT_EQ(GemPass::TakeWaitingDays(player), 0);
  EXPECT_EQ(player.Gem7DayClaimedCount, 9);
  EXPECT_TRUE(GemPass::EndWhenComplete(player));
}

TEST_F(ShopOffers, TheFreeCoinsComeAfterAVideoAndRestWithACountdown) {
  Boot(Record());
  game().Wait(3);  // both networks have a video by now
  OpenShop();
  GoldUIButton* free = shop()->FreeGoldBtn.Get();
  ASSERT_NE(free, nullptr);
  ASSERT_TRUE(free->gameObject()->activeSelf());
  shop()->CenterToIndex(ShopUIController::kCoinPage);
  game().Frames(2);
  const int gold = store()->Gold;
  game().Run("ad next complete");
  Click("UIController/ShopUIController/Pages/Viewport/Content/Page3/Body/Free");
  game().Wait(17);  // the video plays 15 s
  ASSERT_TRUE(popup()->IsOpen());
  EXPECT_EQ(popup()->gold, free->CoinEarn);
  EXPECT_EQ(store()->Gold, gold) << "nothing before the popup closes";
  // The rest has begun by the time the popup is up, not at its closing; the bound leaves room for
  // seconds already gone by.
  EXPECT_GE(store()->FreeGoldTime(), 115) << "the rest starts with the popup";
  ClaimRewards();
  EXPECT_EQ(store()->Gold, gold + free->CoinEarn);
  EXPECT_TRUE(free->IsSuspended());
  EXPECT_EQ(free->TxtOnOff->text().rfind("Free in ", 0), 0u) << free->TxtOnOff->text();
  // Shortens the rest to under a minute. After 1.1 s the text must have moved on by itself, and
  // the prefix accepts whatever second in the fifties it shows.
  store()->FreeGoldTime(59);
  game().Wait(1.1);
  EXPECT_EQ(free->TxtOnOff->text().rfind("Free in 5", 0), 0u) << free->TxtOnOff->text();
}

TEST_F(ShopOffers, APaidCoinOfferAsksFirstAndShortGemsLeadToTheGemPage) {
  nlohmann::json record = Record();
  // Thirty gems are too few for the offer at 100, but enough for the one at 20, which leaves 10.
  record["Gem"] = 30;
  Boot(record);
  OpenShop();
  shop()->CenterToIndex(ShopUIController::kCoinPage);
  game().Frames(2);
  const std::string page = "UIController/ShopUIController/Pages/Viewport/Content/Page3/Body/";
  Click(page + "Coins2");  // 100 gems
  game().Wait(0.5);
  // The question comes even when the gems do not suffice; the shortage is acted on after the
  // confirmation, without a charge.
  Click("NoticeUIController/Window/ConfirmCancel/BtnConfirm");
  game().Wait(0.5);
  EXPECT_EQ(Gems(), 30);
  EXPECT_EQ(shop()->curIndex, ShopUIController::kGemPage);
  shop()->CenterToIndex(ShopUIController::kCoinPage);
  game().Frames(2);
  const int gold = store()->Gold;
  Click(page + "Coins1");  // 20 gems for 2,500 coins
  game().Wait(0.5);
  EXPECT_EQ(Gems(), 30) << "nothing before the confirmation";
  Click("NoticeUIController/Window/ConfirmCancel/BtnConfirm");
  // Stays below the half second after which the coins come, so the charge can be seen before the
  // popup. The later 0.7 s then takes the test past that point.
  game().Wait(0.3);
  EXPECT_EQ(Gems(), 10) << "the gems go at the confirmation";
  EXPECT_FALSE(popup()->IsOpen()) << "the coins come half a second later";
  game().Wait(0.7);
  ASSERT_TRUE(popup()->IsOpen());
  EXPECT_EQ(popup()->gold, 2500);
  EXPECT_EQ(store()->Gold, gold) << "nothing before the popup closes";
  ClaimRewards();
  EXPECT_EQ(store()->Gold, gold + 2500);
}

}  // namespace

TEST_F(ShopOffersInBattle, AGemPackInABattleCountsAtOnceOnTheRewardWheelsGemCount) {
  nlohmann::json record = ClaimedToday();
  record["CheckPoint"] = 3;
  record["TutManaSkillDone"] = true;
  record["Gem"] = 40;
  Boot(record, {"PP_DONE_TUT=1"});
  Enter(1);
  // The gems collected in the run are kept apart from the player's own. The store check gives 40 +
  // 500 = 540, while the wheel shows the sum with the run's 7, which is 547.
  store()->InGameGem(7);
  shop()->GrantGemPack(2);
  EXPECT_EQ(Gems(), 540) << "no popup to close first";
  EXPECT_FALSE(hub()->RewardUIController->IsOpen());
  EXPECT_EQ(hub()->GachaponController->TxtGem->text(), "547") << "the run's gems count too";
  // The label has to follow a second grant as well: 540 + 14000 + 7, written with a thousands
  // separator.
  shop()->GrantGemPack(6);
  EXPECT_EQ(hub()->GachaponController->TxtGem->text(), "14,547");
}
