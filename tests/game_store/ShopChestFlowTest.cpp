// The chest page played through the real game: gem openings and open-again with the
// dataset's prices, too few gems, the free first chest, the videos, the chest view's close
// (also back to the daily market), the seven-day reward's five chests, and the countdowns.
#include <gtest/gtest.h>

#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/GamePlayResource.h"
#include "state/DataManager.h"
#include "tests/game_store/ShopFixture.h"
#include "ui/UIButton.h"
#include "ui/equipment/ItemDetailController.h"
#include "ui/equipment/ItemInventoryPrefab.h"
#include "ui/equipment/MaterialInventoryPrefab.h"

namespace {

// Boots the game from a JSON record, opens the shop on its chest page and plays it by clicking
// widgets by path. The checks then compare two sides: the player data (gems, opening count, items,
// countdowns) and what the page and the chest view show. An opening runs over game time, so the
// tests wait between a click and the checks on its result, and wait again before the view can be
// closed. Where a button is not the way in, as for the market and the seven-day reward, the shop's
// handlers are called directly.
class ShopChestFlow : public ShopTest {
 protected:
  // Call it after Boot, since it works on the running game. A failed ASSERT inside OpenShop leaves
  // only that helper, so the page change below still runs and later failures may follow from it.
  void OpenChestPage() {
    OpenShop();
    shop()->CenterToIndex(ShopUIController::kChestPage);
    game().Frames(2);
  }
  bool ViewUp() const { return shop()->OpenChestAnim->activeSelf(); }
  std::string TextOf(const Ref<Text>& text) const { return text->text(); }
  // The chest view's stat lines shown now, top first.
  static std::vector<std::string> StatLines() {
    std::vector<std::string> lines;
    for (const Transform* line : shop()->StatsTransform->children()) {
      // Hidden lines stay among the children, so they have to be skipped here; otherwise text left
      // from an earlier item could be counted as shown.
      if (!line->gameObject()->activeSelf()) continue;
      if (const Text* text = line->gameObject()->GetComponentInChildren<Text>(true)) lines.push_back(text->text());
    }
    return lines;
  }
};

TEST_F(ShopChestFlow, TheChestPageShowsTheDatasetsPricesAndItsSaving) {
  Boot(Record());
  OpenChestPage();
  const ChestPrice& prices = GamePlayResource::Instance()->ChestPrice;
  EXPECT_EQ(TextOf(shop()->TxtChestSilver), std::to_string(prices.Silver));
  EXPECT_EQ(TextOf(shop()->TxtChestGold), std::to_string(prices.Gold));
  EXPECT_EQ(TextOf(shop()->TxtChestGoldX5), std::to_string(prices.GoldX5));
  EXPECT_EQ(TextOf(shop()->TxtChestGoldFakePrice), std::to_string(prices.GoldX5FakePrice));
  // The checks above compare the labels with the dataset only. These two pin the dataset itself,
  // because the "-10%" label is true just for this pair: 450 is 10% below 500.
  EXPECT_EQ(prices.GoldX5, 450);
  EXPECT_EQ(prices.GoldX5FakePrice, 500);
  Ref<Text> off = GameObject::Find(std::string(kChests) + "GoldX5/Was/Off")->GetComponent<Text>();
  EXPECT_EQ(off->text(), "-10%");
}

TEST_F(ShopChestFlow, OpenAgainCostsTheAgainPriceAndRaisesTheOdds) {
  nlohmann::json record = Record();
  record["Gem"] = 1000;
  // The count starts at 30 and the three silver openings below bring it to 33, so an opening again
  // counts like a first one.
  record["OpenChestCount"] = 30;
  Boot(record);
  OpenChestPage();
  Click(std::string(kChests) + "Silver/BtnChest1");
  EXPECT_EQ(Gems(), 980);
  // A lower chance of a Common item means better odds for the rest. It goes 0.7, 0.6, 0.5 over the
  // three openings of one visit.
  EXPECT_FLOAT_EQ(shop()->chanceCommonSilver, 0.7f);
  // Right after the click the view may not be up yet; a set "NoItem" trigger on the shop's
  // animator is accepted as the sign that the opening has begun.
  EXPECT_TRUE(ViewUp() || shop()->Anim->IsTriggerSet("NoItem"));
  game().Wait(2);
  EXPECT_TRUE(ViewUp());
  EXPECT_EQ(TextOf(shop()->TxtOpenAgainCost), "15");
  Click(std::string(kView) + "Buttons/BtnOpenAgain");
  // The first silver chest cost 20 and each further one 15: 1000, 980, 965, 950.
  EXPECT_EQ(Gems(), 965);
  EXPECT_FLOAT_EQ(shop()->chanceCommonSilver, 0.6f);
  game().Wait(1);
  Click(std::string(kView) + "Buttons/BtnOpenAgain");
  EXPECT_EQ(Gems(), 950);
  EXPECT_FLOAT_EQ(shop()->chanceCommonSilver, 0.5f);
  EXPECT_EQ(store()->OpenChestCount, 33);

  // The close is dead for 3.5 s after each opening; then the next visit's chest costs 20 again.
  Click(std::string(kView) + "Buttons/BtnChestClose");
  EXPECT_TRUE(ViewUp());
  // The earlier close click had no effect, so the wait has to cover the whole dead time before the
  // second click can work.
  game().Wait(3.5);
  Click(std::string(kView) + "Buttons/BtnChestClose");
  game().Wait(1);
  EXPECT_FALSE(ViewUp());
  // Closing the view ends the run of openings, and the counter must be back at 0 before the next
  // chest is bought.
  EXPECT_EQ(shop()->openCount, 0);
  Click(std::string(kChests) + "Gold/BtnChest2");
  // A single gold chest costs 100, so 950 becomes 850.
  EXPECT_EQ(Gems(), 850);
}

TEST_F(ShopChestFlow, TooFewGemsChargeNothingAndLeadToTheGemPage) {
  nlohmann::json record = Record();
  // The sum serves both halves of the test: 110 is too little for the five-chest pack at 450, yet
  // pays for one gold chest at 100 and leaves 10, which is too little to open again.
  record["Gem"] = 110;
  Boot(record);
  OpenChestPage();
  const size_t items = Items();
  Click(std::string(kChests) + "GoldX5/BtnChest3");
  EXPECT_EQ(Gems(), 110);
  EXPECT_EQ(Items(), items);
  // The refused purchase moves the shop to the gem page by itself; no tab is clicked here.
  EXPECT_EQ(shop()->curIndex, ShopUIController::kGemPage);
  EXPECT_EQ(TextOf(shop()->TxtTitle), "Gem Shop");

  // From the chest view: too few for opening again closes the view first.
  shop()->CenterToIndex(ShopUIController::kChestPage);
  game().Frames(2);
  Click(std::string(kChests) + "Gold/BtnChest2");
  EXPECT_EQ(Gems(), 10);
  game().Wait(2);
  Click(std::string(kView) + "Buttons/BtnOpenAgain");
  EXPECT_EQ(Gems(), 10);
  game().Wait(0.5);
  EXPECT_FALSE(ViewUp());
  EXPECT_EQ(shop()->curIndex, ShopUIController::kGemPage);
  // This way out of the chest view does not go through its close button, so the release of the
  // chest buttons needs its own check.
  EXPECT_FALSE(shop()->BtnChest2->IsSuspended()) << "the chest buttons work again";
}

TEST_F(ShopChestFlow, TheFreeFirstChestYieldsTheHarpoonSpearAndRestartsTheSilverCountdown) {
  nlohmann::json record = Record();
  record["FirstTimeOpenChest"] = true;
  // The silver countdown still has 300 s to run, which shows that the first free chest does not
  // depend on it.
  Boot(record, {"PP_SILVER_CHEST_TIME=300"});
  OpenChestPage();
  ASSERT_TRUE(shop()->BtnChestFree->gameObject()->activeSelf());
  EXPECT_TRUE(shop()->PageBtns[1]->Notification->activeSelf()) << "the chest tab's badge";
  Click(std::string(kChests) + "Silver/BtnChestFree");
  EXPECT_EQ(LastItem().ID, "eq23");
  // The countdown starts over at a full day, 86400 s, instead of going on from 300. It is read
  // before any wait, so the exact value can be expected.
  EXPECT_EQ(store()->SilverChestTime(), 86400);
  EXPECT_FALSE(store()->FirstTimeOpenChest);
  EXPECT_FALSE(shop()->PageBtns[1]->Notification->activeSelf());
  // Four seconds outlast the 3.5 s during which the close button ignores clicks.
  game().Wait(4);
  Click(std::string(kView) + "Buttons/BtnChestClose");
  game().Wait(1);
  EXPECT_FALSE(shop()->BtnChestFree->gameObject()->activeSelf());
}

TEST_F(ShopChestFlow, TheDrawnItemShowsOnAnInventoryCardAndCardZerosStatLinesFollowTheOpening) {
  nlohmann::json record = Record();
  record["FirstTimeOpenChest"] = true;
  // The first chest is free; these gems pay for the opening again further down.
  record["Gem"] = 100;
  Boot(record);
  OpenChestPage();
  Click(std::string(kChests) + "Silver/BtnChestFree");
  // The view has five cards whatever the size of the opening. A single chest fills card 0 and the
  // other four are hidden, so their number says nothing about how many items were drawn.
  ASSERT_EQ(shop()->ItemsShow.size(), 5u);
  const ItemInventoryPrefab* card = shop()->ItemsShow[0].Get();
  ASSERT_TRUE(card->ItemInventoryInfo.has_value());
  EXPECT_EQ(card->ItemInventoryInfo->ID, "eq23");
  EXPECT_EQ(card->TxtLevel->text(), "Lv.1");
  EXPECT_NE(card->ImgIconItem->sprite(), nullptr);
  EXPECT_FALSE(card->Equipped->activeSelf()) << "no inventory marks in the chest view";
  for (size_t j = 1; j < shop()->ItemsShow.size(); ++j)
    EXPECT_FALSE(shop()->ItemsShow[j]->gameObject()->activeSelf()) << "one item drawn: card " << j << " hidden";
  EXPECT_TRUE(StatLines().empty()) << "no lines before the chest has opened";

  game().Wait(4);
  // The Harpoon Spear at level 1: attack 150, speed 1.7, a 10% bounce; no next-level gain.
  EXPECT_EQ(StatLines(), (std::vector<std::string>{"- Attack +150", "- Attack speed +1.7",
                                                   "- 10% chance to perform bouncing attack"}));
  // A tap on a drawn card opens nothing over the chest view.
  Click(std::string(kView) + "Cards/Card0");
  // The card is the same prefab the inventory uses, where the detail window belongs; in the chest
  // view a tap must leave that window closed.
  EXPECT_FALSE(hub()->ItemDetailController->IsOpen());

  // Opening again takes the old lines away at once; the new item's come after its opening.
  Click(std::string(kView) + "Buttons/BtnOpenAgain");
  game().Frames(1);
  EXPECT_TRUE(StatLines().empty());
  game().Wait(4);
  // LastChestItems holds item instance ids, which ItemAt turns into the stored item. The card is
  // compared by IID because two items of the same kind share their ID.
  const ItemInventory* drawn = store()->ItemAt(shop()->LastChestItems().front());
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(shop()->ItemsShow[0]->ItemInventoryInfo->IID, drawn->IID);
  ASSERT_FALSE(StatLines().empty());
  // The second item is drawn at random, so only the start of its first line can be checked; rfind
  // with position 0 is a "starts with" test.
  EXPECT_EQ(StatLines().front().rfind("- ", 0), 0u);
}

TEST_F(ShopChestFlow, FiveChestsFillFiveCardsInDrawOrderAndThePiecesShowOnThePieceCounter) {
  nlohmann::json record = Record();
  record["Gem"] = 1000;
  Boot(record);
  ScriptedRandom random;
  // Only the first fraction and the first range are scripted. The items themselves come from the
  // seeded stream, and the test compares them with what the shop reports instead of naming them.
  random.values = {0.2f};  // pieces due
  random.ranges = {2};     // armour pieces
  // The shop is given the address of a local object, so the pointer has to be reset before the
  // test ends and the object is destroyed.
  shop()->random = &random;
  const int armour = store()->Materials[2];
  OpenChestPage();
  Click(std::string(kChests) + "GoldX5/BtnChest3");
  // It must stop the test on failure, because the loop below indexes this list up to 4.
  ASSERT_EQ(shop()->LastChestItems().size(), 5u);
  for (size_t j = 0; j < 5; ++j) {
    const ItemInventoryPrefab* card = shop()->ItemsShow[j].Get();
    EXPECT_TRUE(card->gameObject()->activeSelf()) << j;
    ASSERT_TRUE(card->ItemInventoryInfo.has_value()) << j;
    EXPECT_EQ(card->ItemInventoryInfo->IID, shop()->LastChestItems()[j]) << j;
  }
  // The pack's pieces all go to the one kind drawn, index 2: 125 for five chests.
  EXPECT_EQ(store()->Materials[2], armour + 125);
  const MaterialInventoryPrefab* pieces = shop()->MaterialInventoryPrefab.Get();
  ASSERT_TRUE(pieces->gameObject()->activeInHierarchy());
  EXPECT_EQ(pieces->TxtQty->text(), "x125");
  EXPECT_EQ(pieces->Icon->sprite(), GamePlayResource::Instance()->ItemMaterialSprite[2]);
  shop()->random = nullptr;
}

TEST_F(ShopChestFlow, AFreeChestPaysOnlyForAVideoWatchedToItsEnd) {
  struct Case {
    const char* button;
    int type;
  };
  for (const Case& c : {Case{"Silver/BtnChestAd1", 1}, Case{"Gold/BtnChestAd2", 2}}) {
    SCOPED_TRACE(c.button);
    // Each case boots the game anew, so the second does not inherit the first one's countdowns.
    // Both 0 and a negative countdown count as due.
    Boot(Record(), {"PP_SILVER_CHEST_TIME=0", "PP_GOLDEN_CHEST_TIME=-20"});
    game().Wait(3);  // both networks have a video by now
    OpenChestPage();
    const int chests = store()->OpenChestCount;
    // The outcome is set before the click because it applies to the next video. The 18 s wait then
    // outlasts the video's 15 s.
    game().Run("ad next skip");
    Click(std::string(kChests) + c.button);
    game().Wait(18);  // a video plays 15 s
    EXPECT_EQ(store()->OpenChestCount, chests) << "a skipped video pays nothing";
    EXPECT_FALSE(ViewUp());
    game().Run("ad next complete");
    Click(std::string(kChests) + c.button);
    game().Wait(18);
    EXPECT_EQ(store()->OpenChestCount, chests + 1);
    EXPECT_TRUE(ViewUp());
    if (c.type == 1) {
      // The countdown restarts at 86400 s and already runs while the test waits, so 5 s of slack
      // are allowed. The golden chest works alike with five days, 432000 s.
      EXPECT_GE(store()->SilverChestTime(), 86395);
    }
    if (c.type == 2) {
      EXPECT_GE(store()->GoldenChestTime(), 431995);
    }
  }
}

TEST_F(ShopChestFlow, ClosingAMarketChestReturnsToTheMarketWithTheButtonsReleased) {
  nlohmann::json record = Record();
  record["Gem"] = 500;
  Boot(record);
  OpenChestPage();
  // Sets up by hand the state of a visit from the daily market and then calls the handler that
  // follows a finished video, so neither the market nor a video has to be played.
  hub()->IsOpenBlackmarket = true;
  shop()->OnOpenChestAd2Done();
  EXPECT_TRUE(shop()->BtnChestAd2 == nullptr || !shop()->BtnChestAd2->gameObject()->activeSelf());
  game().Wait(4);
  Click(std::string(kView) + "Buttons/BtnChestClose");
  EXPECT_FALSE(hub()->IsOpenBlackmarket);
  // With the market flag set, closing the chest view closes the whole shop too, and the flag is
  // cleared. The shop is closing at first and inactive only a second later.
  EXPECT_TRUE(shop()->IsClosing());
  EXPECT_EQ(shop()->openCount, 0);
  for (const Ref<UIButton>* b : {&shop()->BtnChest1, &shop()->BtnChest2, &shop()->BtnChest3})
    EXPECT_FALSE((*b)->IsSuspended());
  game().Wait(1);
  EXPECT_FALSE(shop()->gameObject()->activeSelf());
  // The next visit starts without the old chest view.
  OpenShop();
  EXPECT_FALSE(ViewUp());
}

TEST_F(ShopChestFlow, TheSevenDayRewardsFiveChestsOpenOnceTheChestViewIsReady) {
  Boot(Record());
  const int chests = store()->OpenChestCount;
  const size_t items = Items();
  // Calls OnOpen directly because OpenShop waits half a second. The request for the chests has to
  // arrive while the chest view is not set up yet, as it is kept until then.
  shop()->OnOpen();
  shop()->OnOpenChest3Free();
  game().Frames(2);
  EXPECT_EQ(store()->OpenChestCount, chests) << "not before the chest view is set up";
  game().Wait(3);
  EXPECT_TRUE(shop()->IsChestViewSetUp());
  // Five chests opened together raise the opening count by one but add five items.
  EXPECT_EQ(store()->OpenChestCount, chests + 1);
  EXPECT_EQ(Items(), items + 5);
  EXPECT_EQ(shop()->curIndex, ShopUIController::kChestPage) << "the chest page stays behind the view";
  EXPECT_EQ(TextOf(shop()->TxtTitle), "Chest Shop");
  EXPECT_FALSE(shop()->OpenChestEffectParticle->activeSelf()) << "the opening's end was heard";
}

TEST(ShopCountdowns, TheFreeChestsCountdownTexts) {
  struct Case {
    int type, seconds;
    const char* text;
  };
  // At most the two largest units are shown. Type 2 has days: 90061 s is 1 d 1 h 1 min 1 s and
  // reads "1d 1h". Type 1 has none, so a full 86400 s leaves zero hours, minutes and seconds and
  // reads "0s".
  const Case cases[] = {{1, 86400, "0s"},    {1, 86399, "23h 59m"}, {1, 3600, "1h 0m"},  {1, 3599, "59m 59s"},
                        {1, 59, "59s"},      {2, 432000, "5d 0h"},  {2, 90061, "1d 1h"}, {2, 86399, "23h 59m"},
                        {2, 61, "1m 1s"},    {2, 1, "1s"}};
  for (const Case& c : cases) EXPECT_EQ(ShopUIController::ChestTimeText(c.type, c.seconds), c.text) << c.seconds;
}

TEST_F(ShopChestFlow, TheCountdownsShowUntilTheFreeChestsAreDue) {
  Boot(Record(), {"PP_GOLDEN_CHEST_TIME=100000"});
  // Set after the boot so that the three seconds are not used up by it. The 4 s wait below then
  // takes the chest from counting down to due.
  store()->SilverChestTime(3);
  OpenChestPage();
  EXPECT_FALSE(shop()->BtnChestAd1->gameObject()->activeSelf());
  // The text's parent is checked because the countdown is hidden as a group; the text object
  // itself may stay active inside it.
  EXPECT_TRUE(shop()->TxtChest1Time->gameObject()->transform()->parent()->gameObject()->activeSelf());
  // 100000 s is one day and a little under four hours. Only the day is compared, so time passing
  // during the test does no harm.
  EXPECT_EQ(shop()->TxtChest2Time->text().rfind("Get for free in 1d ", 0), 0u) << shop()->TxtChest2Time->text();
  game().Wait(4);
  EXPECT_TRUE(shop()->BtnChestAd1->gameObject()->activeSelf()) << "the silver chest is free now";
  EXPECT_FALSE(shop()->TxtChest1Time->gameObject()->transform()->parent()->gameObject()->activeSelf());
}

TEST_F(ShopChestFlow, WithBothCountdownsPastTheDisplayStopsAfterOnePass) {
  Boot(Record(), {"PP_SILVER_CHEST_TIME=-50", "PP_GOLDEN_CHEST_TIME=-50"});
  OpenChestPage();
  EXPECT_TRUE(shop()->BtnChestAd1->gameObject()->activeSelf());
  EXPECT_TRUE(shop()->BtnChestAd2->gameObject()->activeSelf());
  // Leaves the display time for its one pass, which finds both chests due. Only then is the silver
  // countdown changed, so a button that stays visible proves that no further pass took place.
  game().Wait(1.5);
  // Had it gone on, its next pass would show this countdown.
  store()->SilverChestTime(5000);
  game().Wait(3);
  EXPECT_TRUE(shop()->BtnChestAd1->gameObject()->activeSelf());
  EXPECT_FALSE(shop()->TxtChest1Time->gameObject()->transform()->parent()->gameObject()->activeSelf());
}

}  // namespace
