// The daily market through the menu: today's two sections, the equipment offers that beat
// what is worn (a third copy only of a rarity with a price), the section that gives way when
// no slot has anything stronger, buying with and without the gems, the chest offers that
// open in the shop and come back here, and the coin offers' way to more gems.
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/game_store/ShopFixture.h"
#include "ui/NoticeUIController.h"
#include "ui/RewardUIController.h"
#include "ui/store/BlackMarketEquip.h"
#include "ui/store/BlackMarketUIController.h"
#include "ui/store/BuyGemUIController.h"

namespace {
constexpr const char* kOpen = "click UIController/MainMenuUI/Right/HBtnBlackMarket/btnBlackMarket";
// The number after "Section" in the paths built on this is the same id that the day's list holds.
const std::string kSections = "UIController/BlackMarketUIController/Window/Scroll/Viewport/Content/";

// Starts the game with a chosen inventory, day's sections and gem balance, then works the market
// through clicks as a player would. Only the checks reach into the controllers.
class DailyMarketTest : public ShopTest {
 protected:
  // The worn list holds an IID for each slot, helmet, shield, armour and weapon, with -1 for none.
  // Given sections are stored as today's list so that nothing is drawn; an empty list leaves the
  // draw to the opening.
  void BootWith(nlohmann::json inventory, std::vector<int> equipped, std::vector<int> sections, int gems) {
    nlohmann::json record = ClaimedToday();
    record["CheckPoint"] = 8;
    record["FirstTime"] = false;
    record["NoAd"] = true;
    record["Gem"] = gems;
    record["Inventory"] = std::move(inventory);
    record["Equipped"] = equipped;
    record["ListBMShow"] = sections;
    Boot(record, {"PP_DONE_TUT=1"});
  }
  static BlackMarketUIController* market() { return hub()->BlackMarketUIController.Get(); }
  // The offers are indexed by the category's numeric value, so their order in the controller must
  // follow the enum.
  static BlackMarketEquip* offer(Category c) { return market()->BlackMarketEquips[static_cast<size_t>(c)].Get(); }
  static std::vector<bool> SectionsShown() {
    // The position in the result is the section id. Only the section's own flag is read, so a
    // closed window around it does not count.
    std::vector<bool> shown;
    for (const Ref<GameObject>& s : market()->GOCategories) shown.push_back(s->activeSelf());
    return shown;
  }
  void Open() {
    game().Run(kOpen);
    game().Wait(0.5);
    // A fatal check in a helper leaves only the helper; the calling test still runs on after a
    // failure here.
    ASSERT_TRUE(market()->IsOpen());
  }
};

TEST_F(DailyMarketTest, TodaysTwoSectionsAndTheWeakestItemsThatBeatWhatIsWorn) {
  // Only a shield is worn: eq11, defence 350.
  BootWith({Item("eq11", 1, 1, 0, true)}, {-1, 0, -1, -1}, {4, 1}, 40);
  Open();
  // The stored list is 4 and 1, and its order plays no part in which sections show.
  EXPECT_EQ(SectionsShown(), (std::vector<bool>{false, true, false, false, true}));
  EXPECT_EQ(offer(Category::Helmet)->ID, "eq3") << "the weakest Uncommon-or-better helmet";
  EXPECT_EQ(offer(Category::Helmet)->Price, 50);
  EXPECT_EQ(offer(Category::Helmet)->TxtName->text(), "<color=#41ff00>Tricorne Helmet</color>");
  EXPECT_EQ(offer(Category::Shield)->ID, "eq12") << "the first shield above 350";
  EXPECT_EQ(offer(Category::Shield)->Price, 250);
  EXPECT_EQ(offer(Category::Shield)->TxtPrice->text(), "250");
  EXPECT_EQ(offer(Category::Shield)->TxtName->text(), "<color=#00a2ff>Assyrian Shield</color>");

  // Too few gems: the gem packs, asking for the price; nothing is taken.
  market()->ScrollRect->SetNormalizedPosition({0.f, 0.f});  // the equipment is below the chests
  game().Frames(2);
  game().Run("click " + kSections + "Section4/Body/Helmet/BtnBuy");
  game().Wait(0.5);
  BuyGemUIController* gems = hub()->BuyGemUIController.Get();
  ASSERT_TRUE(gems->IsOpen());
  // The view is given the whole price of 50, not the 10 gems that are missing from the 40 held.
  EXPECT_EQ(gems->GemWant(), 50);
  EXPECT_EQ(store()->Gem, 40);
  gems->OnClose();
  game().Wait(0.5);

  store()->Gem_(300);
  // Counted before the purchase and compared only after the reward view has closed. The gems are
  // taken at the click itself, from 300 to 250.
  const size_t items = Items();
  game().Run("click " + kSections + "Section4/Body/Helmet/BtnBuy");
  EXPECT_EQ(store()->Gem, 250);
  game().Frames(3);
  ASSERT_TRUE(hub()->RewardUIController->IsOpen());
  EXPECT_EQ(hub()->RewardUIController->equips, (std::vector<std::string>{"eq3"}));
  game().Run("click UIController/RewardUIController/Window/BtnClose");
  game().Wait(1);
  ASSERT_EQ(Items(), items + 1);
  EXPECT_EQ(LastItem().ID, "eq3");
  EXPECT_EQ(offer(Category::Helmet)->ID, "eq3") << "the offer stays";
}

TEST_F(DailyMarketTest, AnEmptyListOfTodaysSectionsIsDrawnAtTheOpeningAndKept) {
  BootWith({}, {-1, -1, -1, -1}, {}, 0);
  Open();
  // A copy, so that the second opening is compared with the first draw and not with itself.
  const std::vector<int> drawn = store()->ListBMShow;
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_NE(drawn[0], drawn[1]);
  const std::vector<bool> shown = SectionsShown();
  for (int s = 0; s < MarketOffers::kSections; ++s) {
    // Nothing is worn, so the equipment section, if drawn, has its offers and stays.
    EXPECT_EQ(shown[static_cast<size_t>(s)], s == drawn[0] || s == drawn[1]) << s;
  }
  market()->OnClose();
  game().Wait(0.5);
  Open();
  EXPECT_EQ(store()->ListBMShow, drawn) << "the same two for the rest of the day";
}

TEST_F(DailyMarketTest, ThePaidOffersShowTheStoresPricesAndBuyThroughTheSheet) {
  BootWith({}, {-1, -1, -1, -1}, {0, 2}, 0);
  Open();
  const auto text = [](const std::string& path) { return GameObject::Find(kSections + path)->GetComponent<Text>()->text(); };
  EXPECT_EQ(text("Section0/Body/BtnBuy/Text"), "$4.99") << "the day's special packages";
  EXPECT_EQ(text("Section2/Body/Pack/BtnBuy/Text"), "$1.99") << "the market's gem pack";
  // The answer of the purchase sheet is arranged before the click that brings the sheet up.
  game().Run("purchase next buy");
  market()->ScrollRect->SetNormalizedPosition({0.f, 0.f});  // the gem pack is below the packages
  game().Frames(2);
  game().Run("click " + kSections + "Section2/Body/Pack/BtnBuy");
  game().Wait(1.5);
  ClaimRewards();
  EXPECT_EQ(Gems(), 150);
}

TEST_F(DailyMarketTest, AThirdCopyIsOfferedOnlyOfARarityThePriceTableCovers) {
  struct Case {
    const char* worn;
    int rarity;
    const char* offered;
    int price;
  };
  // Two copies are owned in both rows. The Special shield has a price of 250, so a third copy is
  // offered. The Common one is passed over for eq10, the next stronger shield, at 60.
  for (const Case& c : {Case{"eq12", 2, "eq12", 250}, Case{"eq8", 0, "eq10", 60}}) {
    BootWith({Item(c.worn, 1, c.rarity, 0, true), Item(c.worn, 1, c.rarity, 1)}, {-1, 0, -1, -1}, {4, 0}, 0);
    Open();
    EXPECT_EQ(offer(Category::Shield)->ID, c.offered) << c.worn;
    EXPECT_EQ(offer(Category::Shield)->Price, c.price) << c.worn;
  }
}

TEST_F(DailyMarketTest, WithNothingStrongerThanTheBestRareWeaponTheEquipmentGivesWayForTheDay) {
  // The worn weapon is the strongest there is, so the weapon place can have no offer.
  BootWith({Item("eq36", 3, 3, 0, true)}, {-1, -1, -1, 0}, {4, 2}, 0);
  ScriptedRandom random;
  random.ranges = {1};  // of 0, 1, 3 (2 is shown already): 1
  // Set before the opening, because that is when the replacement section is drawn. The source
  // lives on this test's stack, so the pointer is cleared again at the end.
  market()->random = &random;
  Open();
  // Section 4 is taken out and its replacement added behind the one that stays: 4 and 2 become 2
  // and 1. The changed list is stored, which is why the second opening shows the same two.
  EXPECT_EQ(store()->ListBMShow, (std::vector<int>{2, 1}));
  EXPECT_EQ(SectionsShown(), (std::vector<bool>{false, true, true, false, false}));
  market()->OnClose();
  game().Wait(0.5);
  Open();
  EXPECT_EQ(SectionsShown(), (std::vector<bool>{false, true, true, false, false})) << "for the rest of the day";
  market()->random = nullptr;
}

TEST_F(DailyMarketTest, AChestBoughtHereOpensInTheShopAndTheMarketComesBackWhenItsViewCloses) {
  BootWith({}, {-1, -1, -1, -1}, {1, 3}, 100);
  Open();
  game().Run("click " + kSections + "Section1/Body/Silver/BtnChestSilver");
  // The price of 15 is taken in the market, at the click, before the shop appears.
  EXPECT_EQ(store()->Gem, 85);
  // This mark is set while the shop is visited from the market, and is cleared once the market is
  // back.
  EXPECT_TRUE(hub()->IsOpenBlackmarket);
  // Short of the half second before the opening starts, so the shop is up with no cards yet. The
  // next wait brings the total to 0.8 seconds, past that point.
  game().Wait(0.3);
  EXPECT_TRUE(shop()->IsOpen());
  EXPECT_TRUE(shop()->LastChestItems().empty()) << "the opening starts half a second later";
  game().Wait(0.5);
  EXPECT_EQ(shop()->LastChestItems().size(), 1u) << "the free silver opening";
  EXPECT_EQ(store()->Gem, 85) << "paid here, free there";
  EXPECT_FALSE(market()->gameObject()->activeSelf());
  // Gives the opening time to play out before its close button is clicked.
  game().Wait(4);
  Click(std::string(kShop) + "OpenChestAnim/Buttons/BtnChestClose");
  game().Wait(1.5);
  EXPECT_FALSE(shop()->gameObject()->activeSelf());
  EXPECT_TRUE(market()->IsOpen()) << "back in the market";
  EXPECT_FALSE(hub()->IsOpenBlackmarket);
}

TEST_F(DailyMarketTest, ACoinOfferWithoutTheGemsLeadsToTheGemPacksWhenTheShopIsNotUp) {
  BootWith({}, {-1, -1, -1, -1}, {3, 0}, 5);
  Open();
  game().Run("click " + kSections + "Section3/Body/1");
  // Unlike the equipment, a coin offer first asks through a notice, and the gem packs open only
  // after it is confirmed.
  game().Wait(0.5);
  NoticeUIController* notice = hub()->NoticeUIController.Get();
  ASSERT_TRUE(notice->gameObject()->activeSelf());
  game().Run("click NoticeUIController/Window/ConfirmCancel/BtnConfirm");
  game().Wait(0.5);
  BuyGemUIController* gems = hub()->BuyGemUIController.Get();
  EXPECT_TRUE(gems->IsOpen());
  // Again the full price of 20 is passed on, not the 15 missing, and the 5 gems held stay
  // untouched.
  EXPECT_EQ(gems->GemWant(), 20);
  EXPECT_EQ(store()->Gem, 5);
}
}  // namespace
