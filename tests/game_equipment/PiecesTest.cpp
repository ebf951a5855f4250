// The small presenters: the piece counter's count and colour, and the piece pack's buy.
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "tests/game_equipment/EquipmentFixture.h"
#include "ui/equipment/CardParts.h"
#include "ui/equipment/PieceUIButton.h"

namespace {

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

TEST_F(EquipmentTest, APiecePackTakesItsGemsOnlyWhenThereAreEnough) {
  nlohmann::json record = RecordWith({}, 100, {1, 2, 3, 4});
  record["Gem"] = 50;
  Boot(record);
  GameObject* holder = GameObject::Create("PiecePack", hub()->transform());
  PieceUIButton* pack = PieceUIButton::On(*holder);
  pack->GemCost = 60;
  pack->PieceEarn = {10, 20, 30, 40};
  pack->CoinEarn = 500;
  pack->ID = 1;
  pack->OnBuy();
  EXPECT_EQ(store()->Gem_(), 50) << "short of gems, nothing is paid";
  EXPECT_EQ(store()->Materials, (std::vector<int>{1, 2, 3, 4}));
  store()->Gem_(60);
  pack->OnBuy();
  EXPECT_EQ(store()->Gem_(), 0);
  EXPECT_EQ(store()->Materials, (std::vector<int>{11, 22, 33, 44}));
  EXPECT_EQ(store()->Gold_(), 600);
  EXPECT_STREQ(PieceUIButton::EventOf(0), "BuyBegginerPack");
  EXPECT_STREQ(PieceUIButton::EventOf(3), "BuyGodPack");
  EXPECT_STREQ(PieceUIButton::EventOf(4), "");
}

}  // namespace
