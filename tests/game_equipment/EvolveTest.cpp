// Evolving on the equipment screen: the choice of three equal items made and undone by taps,
// the price, the ceremony whose "onfx" makes the change, a worn item it consumes taken off
// the hero, and the screen reset afterwards.
#include "tests/game_equipment/EquipmentFixture.h"
#include "ui/store/UseGemUIController.h"

namespace {

// Three Common "eq1" helmets (levels 5, 1, 1, the last worn), a SuperRare spear and a
// Common shield.
std::vector<EquipmentTest::Owned> Helmets() {
  return {{"eq1", 0, 5}, {"eq1", 0, 1}, {"eq1", 0, 1, true}, {"eq28", 4, 1}, {"eq8", 0, 1}};
}

class EvolveTest : public EquipmentTest {
 protected:
  void OpenEvolve(int gold) {
    Boot(RecordWith(Helmets(), gold));
    OpenInventory();
    OpenPart("BtnEvol");
  }
  void Tap(int iid) {
    TapCard(CardOf(iid));
    game().Frames(1);
  }
  const ItemInventoryPrefab& CardFor(int iid) const { return *inventory()->ItemInventoryPrefabs[static_cast<size_t>(CardOf(iid))]; }
  static bool On(const Ref<GameObject>& mark) { return mark && mark->activeSelf(); }
};

TEST_F(EvolveTest, TheListOffersOnlyItemsThatCanEvolveAsTheFirstChoice) {
  OpenEvolve(5000);
  // By identifier as text: eq1 (by level), eq28, eq8; the worn helmet is offered too.
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(On(CardFor(0).Mask));
  EXPECT_TRUE(On(CardFor(2).Equipped));
  EXPECT_TRUE(On(CardFor(3).Mask)) << "a SuperRare item cannot evolve";
  EXPECT_TRUE(On(CardFor(3).Cant));
  EXPECT_TRUE(On(CardFor(4).Mask)) << "one shield alone cannot evolve";
  Tap(3);
  Tap(4);
  EXPECT_EQ(inventory()->EvolveState, 0) << "masked cards are no first choice";
}

TEST_F(EvolveTest, TapsMakeAndUndoTheChoiceOfThree) {
  OpenEvolve(5000);
  Tap(0);
  EXPECT_EQ(inventory()->EvolveState, 1);
  EXPECT_EQ(inventory()->Card3->ItemInventoryInfo->IID, 0);
  EXPECT_TRUE(inventory()->Card1->gameObject()->activeSelf());
  EXPECT_TRUE(inventory()->Card1->IsMasked()) << "the empty places show a masked copy";
  EXPECT_EQ(inventory()->Card1->ItemInventoryInfo->IID, -1);
  EXPECT_TRUE(On(CardFor(0).Tick));
  EXPECT_TRUE(On(CardFor(1).Plus));
  EXPECT_TRUE(On(CardFor(4).Mask)) << "another kind is masked";

  Tap(1);
  EXPECT_EQ(inventory()->EvolveState, 2);
  Tap(1);  // the second choice again undoes it
  EXPECT_EQ(inventory()->EvolveState, 1);
  EXPECT_TRUE(inventory()->Card1->IsMasked());
  Tap(1);
  Tap(2);
  EXPECT_EQ(inventory()->EvolveState, 3);
  EXPECT_FALSE(inventory()->BtnConfirmEvolve->IsSuspended());
  EXPECT_EQ(TextOf(inventory()->TxtGoldEvolve), "2,000");
  EXPECT_EQ(inventory()->TxtGoldEvolve->color, Color::White());
  EXPECT_TRUE(On(CardFor(1).Mask)) << "with three chosen every card is masked";

  // Undoing the second while the third is kept, then choosing again, comes back to three.
  Tap(1);
  EXPECT_EQ(inventory()->EvolveState, 1);
  EXPECT_TRUE(inventory()->BtnConfirmEvolve->IsSuspended());
  EXPECT_FALSE(inventory()->TxtGoldEvolve->gameObject()->activeSelf());
  Tap(1);
  EXPECT_EQ(inventory()->EvolveState, 3);
  EXPECT_FALSE(inventory()->BtnConfirmEvolve->IsSuspended());

  // The first choice undoes everything.
  Tap(0);
  EXPECT_EQ(inventory()->EvolveState, 0);
  EXPECT_FALSE(inventory()->Card3->gameObject()->activeSelf());
}

TEST_F(EvolveTest, TheCeremonyEvolvesTheFirstChoiceAndTakesAConsumedWornItemOffTheHero) {
  OpenEvolve(2500);
  ASSERT_EQ(store()->Equipped[0], 2);
  ASSERT_TRUE(Wears("hat/eq1"));
  Tap(0);
  Tap(1);
  Tap(2);
  Click("UIController/InventoryUI/Left/EvolvePart/BtnConfirmEvolve");
  ASSERT_TRUE(ceremony()->IsOpen());
  EXPECT_EQ(Item(0).Rarity, Rarity::Common) << "nothing changes before the ceremony's onfx";
  EXPECT_EQ(store()->Gold_(), 2500);
  EXPECT_TRUE(inventory()->BtnConfirmEvolve->IsSuspended()) << "one ceremony per choice";

  game().Wait(2.0);  // 0.5 s, then the animation's "onfx"
  EXPECT_EQ(Item(0).Rarity, Rarity::Uncommon);
  EXPECT_EQ(Item(0).Level, 1);
  EXPECT_EQ(Item(0).Defense(), 283);
  EXPECT_TRUE(Item(1).Removed);
  EXPECT_TRUE(Item(2).Removed);
  EXPECT_EQ(store()->Inventory.size(), 5u);
  EXPECT_EQ(Item(2).IID, 2) << "consumed items keep their place";
  EXPECT_EQ(store()->Gold_(), 500);
  EXPECT_EQ(store()->Equipped[0], -1) << "the hero never wears a consumed item";
  EXPECT_FALSE(Item(2).Equipped);
  EXPECT_FALSE(Wears("hat/eq1"));
  EXPECT_FALSE(inventory()->Equipped[0]->gameObject()->activeSelf());
  EXPECT_EQ(TextOf(inventory()->TxtDef), "0");

  game().Wait(3.5);  // the end of the animation, then the lines 1.423 s later
  EXPECT_TRUE(ceremony()->BtnClose->gameObject()->activeSelf());
  EXPECT_TRUE(ceremony()->Stats->activeSelf());
  ASSERT_EQ(ceremony()->StatsTransform->childCount(), 1);
  EXPECT_EQ(ceremony()->StatsTransform->GetChild(0)->gameObject()->GetComponentInChildren<Text>(true)->text(),
            "- Defense +283");
  Click("UIController/EvolveUIController/Window/BtnClose");
  game().Wait(0.6);
  EXPECT_FALSE(ceremony()->gameObject()->activeSelf());
  EXPECT_EQ(inventory()->EvolveState, 0);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 3, 4})) << "the consumed helmets are gone from the list";
}

TEST_F(EvolveTest, AShortPriceIsRedAndGoesToTheGemDialog) {
  OpenEvolve(1500);
  Tap(0);
  Tap(1);
  Tap(2);
  EXPECT_NE(inventory()->TxtGoldEvolve->color, Color::White());
  store()->Gem_(10);
  Click("UIController/InventoryUI/Left/EvolvePart/BtnConfirmEvolve");
  UseGemUIController* dialog = hub()->UseGemUIController.Get();
  ASSERT_TRUE(Up(dialog));
  EXPECT_EQ(TextOf(dialog->TxtGem), "5");
  EXPECT_EQ(TextOf(dialog->TxtConfirm), "Evolve");
  Click("UIController/UseGemUIController/Window/BtnClose");
  game().Wait(3);
  EXPECT_FALSE(ceremony()->IsOpen()) << "without the dialog's payment there is no ceremony";
  EXPECT_EQ(Item(0).Rarity, Rarity::Common);
  EXPECT_EQ(store()->Gold_(), 1500);
  EXPECT_EQ(store()->Gem_(), 10);

  // Paid with all the coins and five gems: the ceremony takes no coins of its own.
  Click("UIController/InventoryUI/Left/EvolvePart/BtnConfirmEvolve");
  Click("UIController/UseGemUIController/Window/BtnConfirm");
  ASSERT_TRUE(ceremony()->IsOpen());
  store()->Gold_(700);  // coins landing meanwhile stay
  game().Wait(2.0);
  EXPECT_EQ(Item(0).Rarity, Rarity::Uncommon);
  EXPECT_EQ(store()->Gold_(), 700);
  EXPECT_EQ(store()->Gem_(), 5);
}

}  // namespace
