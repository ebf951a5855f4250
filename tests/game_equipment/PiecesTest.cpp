// The small presenters: the piece counter's count and colour, and the piece pack's buy.
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "tests/game_equipment/EquipmentFixture.h"
#include "ui/equipment/CardParts.h"
#include "ui/equipment/PieceUIButton.h"
#include "ui/store/ShopUIController.h"

namespace {

// The four numbers are the stocks in counter order, and counter, stock and sprite share one index.
// A stock of zero is still written out, as x0, and takes the short colour.
TEST_F(EquipmentTest, PieceCountersShowTheirCountWithSeparatorsAndRedWhenThereIsNone) {
  Boot(RecordWith({}, 0, {0, 12345, 7, 0}));
  OpenInventory();
  const auto& counters = inventory()->Materials;
  EXPECT_EQ(TextOf(counters[0]->TxtQty), "x0");
  EXPECT_EQ(counters[0]->TxtQty->color, CardParts::kShort);
  EXPECT_EQ(TextOf(counters[1]->TxtQty), "x12,345");
  EXPECT_EQ(counters[1]->TxtQty->color, Color::White());
  EXPECT_EQ(TextOf(counters[2]->TxtQty), "x7");
  for (size_t c = 0; c < counters.size(); ++c)
    EXPECT_EQ(counters[c]->Icon->sprite(), GamePlayResource::Existing()->ItemMaterialSprite[c]) << c;
}

// The pack costs 60 gems and gives five of each piece and 500 coins: {1, 2, 3, 4} becomes {6, 7,
// 8, 9} and 100 coins become 600. The first click comes with 59 gems, one short.
TEST_F(EquipmentTest, APiecePackOfTheShopTakesItsGemsOnlyWhenThereAreEnough) {
  nlohmann::json record = RecordWith({}, 100, {1, 2, 3, 4});
  record["Gem"] = 59;
  Boot(record);
  ShopUIController* shop = hub()->ShopUIController.Get();
  shop->OnOpen();
  game().Wait(0.5);
  shop->ScrollToIndex(ShopUIController::kPiecePage);
  game().Wait(1.5);
  const std::string beginner = "UIController/ShopUIController/Pages/Viewport/Content/Page4/GemPacks/Pack1/BtnBuy";
  Click(beginner);
  game().Frames(2);
  EXPECT_EQ(store()->Gem_(), 59) << "short of gems, nothing is paid";
  EXPECT_FALSE(Up(hub()->RewardUIController.Get()));
  game().Wait(1.5);
  EXPECT_EQ(shop->curIndex, ShopUIController::kGemPage) << "the shop shows where gems are bought";

  store()->Gem_(60);
  // The refused click moved the shop to the gem page, so the piece page has to be brought back
  // before its button is clicked again.
  shop->ScrollToIndex(ShopUIController::kPiecePage);
  game().Wait(1.5);
  Click(beginner);
  EXPECT_EQ(store()->Gem_(), 0);
  EXPECT_EQ(store()->Materials, (std::vector<int>{1, 2, 3, 4})) << "the popup credits on its close";
  EXPECT_EQ(Events("BuyBegginerPack").size(), 1u);
  ClaimRewards();
  EXPECT_EQ(store()->Materials, (std::vector<int>{6, 7, 8, 9}));
  game().Wait(3);  // the coins fly into the bar
  EXPECT_EQ(store()->Gold_(), 600);
}

TEST(PiecePackEvents, ByRank) {
  // Ids on either side of 0 to 3 must give an empty string and not null, because EXPECT_STREQ does
  // not count a null pointer as equal to "".
  const std::pair<int, const char*> cases[] = {
      {0, "BuyBegginerPack"}, {1, "BuyTitanPack"}, {2, "BuyLegendPack"}, {3, "BuyGodPack"}, {4, ""}, {-1, ""}};
  for (const auto& [id, event] : cases) EXPECT_STREQ(PieceUIButton::EventOf(id), event) << id;
}

}  // namespace
