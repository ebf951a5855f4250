// Dismantling on the equipment screen: up to six items chosen, their yield shown by kind and
// its fee, and the dismantle as one transaction: a second tap never charges twice, the items
// are consumed and the pieces handed over together at the end, and leaving midway completes
// it rather than keeping the fee.
#include "tests/game_equipment/EquipmentFixture.h"
#include "ui/RewardUIController.h"
#include "ui/store/UseGemUIController.h"

namespace {

// Adds the steps of the Craft part to the equipment fixture. Items are named by IID, which
// RecordWith sets to their index in the list given to OpenCraft.
class DismantleTest : public EquipmentTest {
 protected:
  void OpenCraft(const std::vector<Owned>& items, int gold, std::vector<int> materials = {0, 0, 0, 0}) {
    Boot(RecordWith(items, gold, std::move(materials)));
    OpenInventory();
    OpenPart("BtnCraft");
  }
  // A tap toggles the item in the choice. The card is looked up by IID each time because the list
  // is sorted: in the first test item 0 comes last, behind a higher rarity and a higher level.
  void Choose(int iid) {
    TapCard(CardOf(iid));
    game().Frames(2);
  }
  void Confirm() { Click("UIController/InventoryUI/Left/CraftPart/BtnConfirmCraft"); }
  static RewardUIController* reward() { return hub()->RewardUIController.Get(); }
  static bool Shows(const Ref<MaterialInventoryPrefab>& counter) { return counter->gameObject()->activeSelf(); }
};

TEST_F(DismantleTest, TheChoiceShowsItsYieldByKindAndItsFee) {
  // The third item is never chosen. It gives the list a shield whose pieces must not show up in
  // the yield.
  OpenCraft({{"eq1", 0, 1}, {"eq22", 1, 1}, {"eq8", 0, 10}}, 5000);
  EXPECT_TRUE(inventory()->BtnConfirmCraft->IsSuspended());
  Choose(0);
  Choose(1);
  EXPECT_EQ(inventory()->ItemInventoryToCraft, (std::vector<int>{0, 1}));
  EXPECT_TRUE(Shows(inventory()->MaterialEarn[0]));
  EXPECT_EQ(TextOf(inventory()->MaterialEarn[0]->TxtQty), "x4");
  EXPECT_TRUE(Shows(inventory()->MaterialEarn[3]));
  EXPECT_EQ(TextOf(inventory()->MaterialEarn[3]->TxtQty), "x8");
  EXPECT_FALSE(Shows(inventory()->MaterialEarn[1])) << "no shield or armour pieces";
  EXPECT_FALSE(Shows(inventory()->MaterialEarn[2]));
  // 200 for the level 1 eq1 and 400 for the eq22 of rarity 1, which is why 400 is left once the
  // first is taken out.
  EXPECT_EQ(TextOf(inventory()->TxtCraftPrice), "600");
  EXPECT_FALSE(inventory()->BtnConfirmCraft->IsSuspended());
  EXPECT_TRUE(inventory()->ItemInventoryPrefabs[static_cast<size_t>(CardOf(0))]->IsMasked()) << "chosen cards are masked";
  EXPECT_TRUE(inventory()->ItemToCraft[1]->gameObject()->activeSelf());
  EXPECT_FALSE(inventory()->Pluses[1]->activeSelf());

  // Taking the first out moves the second into its slot.
  Choose(0);
  EXPECT_EQ(inventory()->ItemInventoryToCraft, (std::vector<int>{1}));
  EXPECT_EQ(inventory()->ItemToCraft[0]->ItemInventoryInfo->IID, 1);
  // The slot left empty at the end hides its card and shows its plus again.
  EXPECT_FALSE(inventory()->ItemToCraft[1]->gameObject()->activeSelf());
  EXPECT_TRUE(inventory()->Pluses[1]->activeSelf());
  EXPECT_EQ(TextOf(inventory()->TxtCraftPrice), "400");
  Choose(1);
  EXPECT_TRUE(inventory()->BtnConfirmCraft->IsSuspended()) << "an empty choice cannot be confirmed";
}

TEST_F(DismantleTest, SixIsTheMostAndASeventhTapChangesNothing) {
  std::vector<Owned> items;
  // Seven equal items, one more than the choice can hold.
  for (int i = 0; i < 7; ++i) items.push_back({"eq1", 0, 1});
  OpenCraft(items, 0);
  for (int i = 0; i < 6; ++i) Choose(i);
  ASSERT_EQ(inventory()->ItemInventoryToCraft.size(), 6u);
  Choose(6);
  // Item 2 is already chosen and would be taken out by this tap if fewer than six were chosen.
  Choose(2);
  EXPECT_EQ(inventory()->ItemInventoryToCraft, (std::vector<int>{0, 1, 2, 3, 4, 5}))
      << "with six chosen a tap neither adds nor takes out";
}

TEST_F(DismantleTest, TheDismantleIsOneTransactionPaidOnceWithThePiecesHandedOverAtItsEnd) {
  // The 700 coins leave 100 after the fee of 600, and the 10 pieces owned beforehand make an early
  // or double credit visible.
  OpenCraft({{"eq1", 0, 1}, {"eq22", 1, 1}, {"eq8", 0, 1}}, 700, {10, 0, 0, 0});
  Choose(0);
  Choose(1);
  Confirm();
  Confirm();  // a second tap
  EXPECT_EQ(store()->Gold_(), 100) << "the fee is paid once";
  EXPECT_TRUE(inventory()->IsCrafting());
  // While the sequence runs the part, the choice and the way back are all locked, so the two items
  // paid for cannot change under it.
  for (const char* tab : {"BtnEquipped", "BtnEvol"}) {
    Click(std::string("UIController/InventoryUI/Right/PartTabs/") + tab);
    EXPECT_EQ(inventory()->Part, InventoryPart::Craft) << "tabs wait for the sequence";
  }
  Choose(2);
  EXPECT_EQ(inventory()->ItemInventoryToCraft.size(), 2u) << "cards wait for the sequence";
  EXPECT_TRUE(inventory()->btnBack->IsSuspended());

  // A moment in the middle of the sequence: the second slot has burst, yet items and pieces are
  // untouched.
  game().Wait(0.75);
  EXPECT_TRUE(inventory()->CraftEffect[1]->activeSelf()) << "each slot bursts in turn";
  EXPECT_FALSE(Item(0).Removed) << "nothing is consumed before the pieces go with it";
  EXPECT_EQ(store()->Materials[0], 10);

  // By 1.75 s after the tap the sequence is over, and the items are consumed in the same step that
  // opens the reward popup.
  game().Wait(1.0);
  EXPECT_FALSE(inventory()->IsCrafting());
  EXPECT_TRUE(Item(0).Removed);
  EXPECT_TRUE(Item(1).Removed);
  EXPECT_FALSE(Item(2).Removed);
  EXPECT_EQ(store()->Gold_(), 100);
  EXPECT_TRUE(inventory()->ItemInventoryToCraft.empty()) << "the choice is emptied";
  EXPECT_FALSE(inventory()->ItemToCraft[0]->gameObject()->activeSelf());
  game().Frames(2);
  EXPECT_EQ(Shown(), (std::vector<int>{2}));

  // The reward popup shows the yield and credits it when it is closed, once.
  ASSERT_TRUE(Up(reward()));
  EXPECT_EQ(reward()->mh, 4);
  EXPECT_EQ(reward()->mw, 8);
  // The pieces are still the 10 from the start, because the credit waits for the popup to be
  // closed; then 10 + 4 gives 14.
  EXPECT_EQ(store()->Materials[0], 10);
  ClaimRewards();
  EXPECT_EQ(store()->Materials[0], 14);
  EXPECT_EQ(store()->Materials[3], 8);
  EXPECT_EQ(TextOf(inventory()->Materials[0]->TxtQty), "x14") << "the counters follow the popup's credit";
  // Two more seconds would reveal a second credit that comes late.
  game().Wait(2);
  EXPECT_EQ(store()->Materials[0], 14) << "credited once";
}

TEST_F(DismantleTest, LeavingMidwayCompletesTheDismantleInsteadOfKeepingTheFee) {
  OpenCraft({{"eq1", 0, 10}, {"eq8", 0, 1}}, 2000);
  Choose(0);
  Confirm();
  // The level raises both sides of the deal: at level 10 the eq1 costs 1250 and yields 25 pieces,
  // against 200 and 4 at level 1.
  EXPECT_EQ(store()->Gold_(), 750);
  // Five frames leave the sequence far from its end, so closing the screen has to finish it.
  game().Frames(5);
  // The shop's route closes the screen whatever it shows.
  hub()->CheckCloseInventory(4);
  game().Wait(1);
  EXPECT_FALSE(inventory()->gameObject()->activeSelf());
  EXPECT_TRUE(Item(0).Removed);
  EXPECT_EQ(store()->Gold_(), 750);
  EXPECT_FALSE(inventory()->IsCrafting());
  ASSERT_TRUE(Up(reward())) << "the pieces paid for are handed over";
  EXPECT_EQ(reward()->mh, 25);
  ClaimRewards();
  EXPECT_EQ(store()->Materials[0], 25);
}

TEST_F(DismantleTest, ShortCoinsGoToTheGemDialogAndNothingIsPaidOrConsumed) {
  // The fee is 200, so half of it is missing.
  OpenCraft({{"eq1", 0, 1}}, 100);
  store()->Gem_(3);
  Choose(0);
  Confirm();
  UseGemUIController* dialog = hub()->UseGemUIController.Get();
  ASSERT_TRUE(Up(dialog));
  // The dialog is given the whole fee, not just the 100 coins that are missing.
  EXPECT_EQ(dialog->Price(), 200);
  EXPECT_EQ(TextOf(dialog->TxtConfirm), "Craft");
  Click("UIController/UseGemUIController/Window/BtnClose");
  // Longer than the sequence takes, so a dismantle started by mistake would have consumed the item
  // by now.
  game().Wait(3);
  EXPECT_FALSE(inventory()->IsCrafting());
  EXPECT_FALSE(Item(0).Removed);
  EXPECT_EQ(store()->Gold_(), 100);
  EXPECT_EQ(store()->Gem_(), 3);

  // Paid through the dialog: every coin and a gem for the rest, and the dismantle runs.
  Confirm();
  // The item is not chosen again: closing the dialog left the choice as it was.
  Click("UIController/UseGemUIController/Window/BtnConfirm");
  EXPECT_EQ(store()->Gold_(), 0);
  // One gem covers the 100 coins that were missing.
  EXPECT_EQ(store()->Gem_(), 2);
  EXPECT_TRUE(inventory()->IsCrafting());
  game().Wait(1.5);
  EXPECT_TRUE(Item(0).Removed);
  ClaimRewards();
  EXPECT_EQ(store()->Materials[0], 4);
}

}  // namespace
