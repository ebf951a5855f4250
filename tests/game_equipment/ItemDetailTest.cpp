// An item's details: what the next level costs in pieces and coins (32-bit float prices),
// its stat lines with the next level's gain, upgrading to the cap, the upgrade quest of one
// opening, short coins going to the gem-for-coins dialog, and wearing or taking off.
#include "battle/PlayerController.h"
#include "equipment/StatLine.h"
#include "services/GamePlayResource.h"
#include "tests/game_equipment/EquipmentFixture.h"
#include "ui/store/UseGemUIController.h"

namespace {

// Collects the text of the stat lines in child order, taking the first Text under each direct
// child. Inactive children are skipped, and so are those waiting to be destroyed, which would
// otherwise be counted beside the lines that replace them. Each remaining child must hold a Text,
// since the lookup is used unchecked.
std::vector<std::string> Lines(const Transform* container) {
  std::vector<std::string> lines;
  for (const Transform* line : container->children()) {
    if (!line->gameObject()->activeSelf() || line->gameObject()->isPendingDestroy()) continue;
    lines.push_back(line->gameObject()->GetComponentInChildren<Text>(true)->text());
  }
  return lines;
}

// A spear one level below its cap, with pieces for exactly one upgrade: 5 held, 5 needed. That
// upgrade takes 1440 of the 2000 coins and leaves 560, and the price then shown is the one of
// level 10, 0.8 x (10 x 200) = 1600.
TEST_F(EquipmentTest, TheDetailsShowTheItemItsStatsAndWhatTheNextLevelCosts) {
  Boot(RecordWith({{"eq22", 0, 9, false, true}}, 2000, {0, 0, 0, 5}));
  OpenInventory();
  ASSERT_TRUE(Item(0).New);
  OpenDetailOf(0);
  ASSERT_TRUE(detail()->IsOpen());
  EXPECT_FALSE(Item(0).New) << "opening clears the new mark";
  EXPECT_EQ(TextOf(detail()->TxtItemName), "Spear");
  EXPECT_EQ(TextOf(detail()->TxtItemRank), "Common");
  EXPECT_EQ(detail()->TxtItemRank->color, Color::White());
  EXPECT_EQ(TextOf(detail()->TxtLevel), "Level 9/10");
  EXPECT_EQ(TextOf(detail()->TxtQty), "1440") << "truncate(0.8 x (9 x 200)) in 32-bit float";
  EXPECT_EQ(TextOf(detail()->TxtMaterial), "5<color=#ffffff>/5</color>");
  EXPECT_EQ(detail()->TxtMaterial->color, Color::White());
  EXPECT_EQ(TextOf(detail()->TxtEquip), "Equip");
  EXPECT_EQ(detail()->btnEquip->soundStr, "equip");
  EXPECT_FALSE(detail()->btnUpgrade->IsSuspended());
  EXPECT_EQ(detail()->Material->Icon->sprite(), GamePlayResource::Existing()->ItemMaterialSprite[3]);
  // The stat lines come one a frame, with the next level's gain.
  game().Frames(3);
  EXPECT_EQ(Lines(detail()->Stats.Get()),
            (std::vector<std::string>{"- Attack +265<color=#41ff00> (+10)</color>", "- Attack speed +1.6"}));

  // Upgrading to the cap: one level, the pieces of its rarity, the coins; then no more.
  Click("UIController/ItemDetailController/Window/Buttons/btnUpgrade");
  EXPECT_EQ(Item(0).Level, 10);
  EXPECT_EQ(store()->Gold_(), 560);
  EXPECT_EQ(store()->Materials[3], 0);
  EXPECT_EQ(TextOf(detail()->TxtLevel), "Level 10/10");
  EXPECT_EQ(TextOf(detail()->TxtQty), "1600");
  EXPECT_TRUE(detail()->UpdateEffect->activeSelf());
  // Refilled so that a lack of pieces cannot be what stops the next click: the first upgrade spent
  // all five.
  store()->Materials[3] = 100;
  Click("UIController/ItemDetailController/Window/Buttons/btnUpgrade");
  EXPECT_EQ(Item(0).Level, 10) << "the cap holds whatever the pieces";
  EXPECT_TRUE(detail()->btnUpgrade->IsSuspended());
  EXPECT_FALSE(detail()->btnUpgrade->Enable);
  game().Frames(4);
  EXPECT_EQ(Lines(detail()->Stats.Get()), (std::vector<std::string>{"- Attack +275", "- Attack speed +1.6"}))
      << "no gain to show at the cap";

  Click("UIController/ItemDetailController/Window/btnClose");
  game().Wait(0.4);
  EXPECT_FALSE(detail()->gameObject()->activeSelf());
  EXPECT_EQ(TextOf(inventory()->ItemInventoryPrefabs[0]->TxtLevel), "Lv.10") << "the screen is refreshed";
}

// Each item lacks one thing. The Rare helmet has 14 of its 15 pieces, which suspends the button;
// the spear has its 5 pieces but 100 of 160 coins, so its button stays live and the click leads to
// the dialog.
TEST_F(EquipmentTest, ShortPiecesBlockTheUpgradeAndShortCoinsGoToTheGemDialog) {
  Boot(RecordWith({{"eq22", 0, 1}, {"eq1", 3, 4}}, 100, {14, 0, 0, 5}));
  OpenInventory();
  OpenDetailOf(0);  // the Rare helmet comes first
  // OpenDetailOf takes a place in the shown list, while DataIID is the item's place in the record.
  // The helmet is second in the record, so card 0 holds IID 1 and card 1 holds IID 0.
  ASSERT_EQ(detail()->DataIID, 1);
  EXPECT_TRUE(detail()->btnUpgrade->IsSuspended()) << "a Rare item needs 15 pieces";
  EXPECT_EQ(TextOf(detail()->TxtMaterial), "14<color=#ffffff>/15</color>");
  EXPECT_NE(detail()->TxtMaterial->color, Color::White());
  Click("UIController/ItemDetailController/Window/btnClose");
  game().Wait(0.4);

  OpenDetailOf(1);
  ASSERT_EQ(detail()->DataIID, 0);
  EXPECT_EQ(TextOf(detail()->TxtQty), "160");
  EXPECT_NE(detail()->TxtQty->color, Color::White()) << "100 coins are short of 160";
  EXPECT_FALSE(detail()->btnUpgrade->IsSuspended()) << "coins do not block the button";
  // The 60 missing coins cost one gem, so this is exactly enough, and paying leaves both coins and
  // gems at zero.
  store()->Gem_(1);
  Click("UIController/ItemDetailController/Window/Buttons/btnUpgrade");
  UseGemUIController* dialog = hub()->UseGemUIController.Get();
  ASSERT_TRUE(Up(dialog)) << "the dialog for the 160 coins";
  EXPECT_EQ(dialog->Price(), 160);
  EXPECT_EQ(TextOf(dialog->TxtConfirm), "Upgrade");
  EXPECT_EQ(TextOf(dialog->TxtGem), "1");
  EXPECT_EQ(Item(0).Level, 1) << "nothing happens until the dialog is paid";
  EXPECT_EQ(store()->Gold_(), 100);
  EXPECT_EQ(store()->Materials[3], 5);
  Click("UIController/UseGemUIController/Window/BtnConfirm");
  EXPECT_EQ(store()->Gold_(), 0);
  EXPECT_EQ(store()->Gem_(), 0);
  EXPECT_EQ(Item(0).Level, 2);
  EXPECT_EQ(store()->Materials[3], 0);
  EXPECT_EQ(TextOf(detail()->TxtLevel), "Level 2/10") << "the details follow the upgrade";
}

// Going from level 1 to 4 costs 160, 320 and 480 coins and five pieces each time, 960 coins and 15
// pieces in all. The stock is far above that, so no click is refused for want of either.
TEST_F(EquipmentTest, TheUpgradeQuestCountsTheUpgradesOfOneOpening) {
  Boot(RecordWith({{"eq22", 0, 1}}, 100000, {0, 0, 0, 100}));
  // Today's quest, drawn or added.
  if (store()->GetDailyQuest("UPGRADE_WEAPON_2") == nullptr) store()->DailyQuests.emplace_back("UPGRADE_WEAPON_2");
  // The reference is taken after the quest may have been added, since adding could move the quests
  // already stored. It then follows the live count through both openings.
  const DailyQuestPlayerData& quest = *store()->GetDailyQuest("UPGRADE_WEAPON_2");
  ASSERT_EQ(quest.Qty(), 0);
  OpenInventory();
  OpenDetailOf(0);
  Click("UIController/ItemDetailController/Window/Buttons/btnUpgrade");
  EXPECT_EQ(quest.Qty(), 1);
  Click("UIController/ItemDetailController/Window/btnClose");
  game().Wait(0.4);
  // Read before the details open again: the count of one is already back to zero once they have
  // closed.
  EXPECT_EQ(quest.Qty(), 0) << "an unfinished count starts again at each opening";

  OpenDetailOf(0);
  Click("UIController/ItemDetailController/Window/Buttons/btnUpgrade");
  Click("UIController/ItemDetailController/Window/Buttons/btnUpgrade");
  EXPECT_EQ(quest.Qty(), 2);
  EXPECT_EQ(quest.State, DailyQuestState::Done);
  Click("UIController/ItemDetailController/Window/btnClose");
  game().Wait(0.4);
  EXPECT_EQ(quest.State, DailyQuestState::Done) << "a finished quest stays finished";
  EXPECT_EQ(Item(0).Level, 4);
}

TEST_F(EquipmentTest, WearingAndTakingOffChangeTheHerosLookStatsAndTheScreen) {
  Boot(RecordWith({{"eq8", 0, 1, true}, {"eq10", 1, 1}, {"eq22", 0, 1, true}}));
  PlayerController* player = PlayerController::Existing();
  ASSERT_NE(player, nullptr);
  OpenInventory();
  EXPECT_EQ(Shown(), (std::vector<int>{1}));
  EXPECT_EQ(TextOf(inventory()->TxtDef), "100");

  OpenDetailOf(0);
  ASSERT_EQ(detail()->DataIID, 1);
  Click("UIController/ItemDetailController/Window/Buttons/btnEquip");
  EXPECT_FALSE(Item(0).Equipped);
  EXPECT_TRUE(Item(1).Equipped);
  // The index is the shield's slot and the value is the IID of the item in it; that both are 1 is
  // chance. An empty slot holds -1.
  EXPECT_EQ(store()->Equipped[1], 1);
  EXPECT_TRUE(Wears("shield/eq10"));
  EXPECT_FALSE(Wears("shield/eq8"));
  EXPECT_EQ(TextOf(inventory()->TxtDef), "320");
  EXPECT_EQ(TextOf(inventory()->TxtAttack), "160") << "50 + 100 + truncate(100 x 0.1)";
  // The hero takes his battle stats from the worn items in StartGame, so it is called again after
  // each change: 320 with eq10, 0 with no shield.
  player->StartGame(true);
  EXPECT_EQ(player->maxshieldDef, 320) << "the hero's battle stats come from what he wears";
  game().Wait(0.4);
  EXPECT_FALSE(detail()->gameObject()->activeSelf()) << "wearing closes the details";
  EXPECT_EQ(Shown(), (std::vector<int>{0}));

  // Off again, from its card among the worn ones.
  Click("UIController/InventoryUI/Left/EquippedPart/Slots/Shield/Card");
  game().Frames(2);
  ASSERT_EQ(detail()->DataIID, 1);
  EXPECT_EQ(TextOf(detail()->TxtEquip), "Unequip");
  EXPECT_EQ(detail()->btnEquip->soundStr, "unEquip");
  Click("UIController/ItemDetailController/Window/Buttons/btnEquip");
  EXPECT_EQ(store()->Equipped[1], -1);
  EXPECT_FALSE(Item(1).Equipped);
  EXPECT_FALSE(Wears("shield/eq10"));
  EXPECT_FALSE(Wears("shield/eq8"));
  EXPECT_FALSE(inventory()->Equipped[1]->gameObject()->activeSelf());
  game().Wait(0.4);
  // The higher rarity comes first, so the Uncommon eq10 is ahead of the Common eq8 although its
  // IID is larger.
  EXPECT_EQ(Shown(), (std::vector<int>{1, 0})) << "both shields are listed again";
  player->StartGame(true);
  EXPECT_EQ(player->maxshieldDef, 0);
}

// Two builds are started on the same container three frames apart. The second has to stop the
// first before clearing, because a build left running would go on adding its lines among the new
// ones and the count would pass four.
TEST_F(EquipmentTest, ANewStatBuildStopsThePreviousOneBeforeItClearsTheLines) {
  Boot(RecordWith({{"eq26", 2, 1}}));
  OpenInventory();
  Transform* container = inventory()->transform();  // any container will do
  GameObject* holder = GameObject::Create("Lines", container);
  // The template line is a sibling of the container, not its child, so clearing the container does
  // not destroy it and it is not counted among the built lines.
  GameObject* line = GameObject::Create("Line", holder->transform());
  line->AddComponent<Text>();
  line->SetActive(false);
  Transform* lines = GameObject::Create("Built", holder->transform())->transform();
  GamePlayResource* res = GamePlayResource::Existing();
  const ItemInventory& spear = Item(0);
  res->UpdateStats(lines, StatLine::Lines(spear, nullptr, false, true), line, 0.333f);
  game().Frames(3);
  res->UpdateStats(lines, StatLine::Lines(spear, nullptr, false, true), line, 0.333f);
  game().Wait(3);
  EXPECT_FALSE(res->IsBuildingStats(lines));
  EXPECT_EQ(Lines(lines).size(), 4u) << "one set of lines, never two builds interleaved";
}

}  // namespace
