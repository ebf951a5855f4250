// The equipment screen as the player finds it: opened from the menu with the hero in front,
// the worn items and their totals, the list sorted and filtered, the parts switched, the
// mana skills' lock, and the ways back to the menu and into the shop.
#include <optional>
#include <string>

#include "platform/core/Screen.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiCommands.h"
#include "tests/game_equipment/EquipmentFixture.h"
#include "ui/store/ShopUIController.h"
#include "ui/equipment/ButtonCategory.h"

namespace {

// The Part's totals: a weapon at 158.33334, shield and armour at 0.1 each.
std::vector<EquipmentTest::Owned> WornAndSpare() {
  // The index here becomes the item's IID, and the expected lists below name items by it. By
  // rarity and then level the four spare ones come as 4, 6, 3, 5: two Rares of level 3, then two
  // Commons of level 5. The new mark on item 3 is there for the test of leaving the screen.
  return {
      {"eq22", 0, 2, true},         // 0 weapon, attack 158.33334
      {"eq10", 1, 1, true},         // 1 shield, 0.1 and defence 320
      {"eq16", 0, 1, true},         // 2 armour, 0.1 and defence 100
      {"eq1", 0, 5, false, true},   // 3 helmet, new
      {"eq3", 3, 3},                // 4 a Rare helmet
      {"eq8", 0, 5},                // 5 shield, ties with 3
      {"eq23", 3, 3},               // 6 a Rare spear, ties with 4
  };
}

// The hero stands between his four slots at every shape: where he stands and how tall he
// is, measured in slots, are the 16:9 screen's, and his feet stay on the floor's panel. The
// same holds when the window changes shape while the screen is open.
TEST_F(EquipmentTest, TheHeroStandsAmongHisSlotsOnEveryScreenShape) {
  // The first shape is the one the others are measured against, so 16:9 has to stay in front. The
  // second is wider and the third narrower.
  const struct {
    int w, h;
  } screens[] = {{1280, 720}, {2340, 1080}, {1024, 768}};
  const char* slots = "UIController/InventoryUI/Left/EquippedPart/Slots/";
  // Where the hero stands, free of units so that screens of different sizes compare: `across` is 0
  // at the helmet slot's centre and 1 at the weapon slot's, `up` is the height of his feet above
  // the armour slot's centre in slot heights, and `scale` is his size over the slot's height.
  struct Place {
    float across, up, scale;
  };
  // Empty until the first check fills it, and kept through both loops, so the resized screens are
  // compared with the first one opened too.
  std::optional<Place> reference;
  auto check = [&] {
    const auto* helmet = dynamic_cast<const RectTransform*>(UiCommands::FindByPath(std::string(slots) + "Helmet")->transform());
    const auto* weapon = dynamic_cast<const RectTransform*>(UiCommands::FindByPath(std::string(slots) + "Weapon")->transform());
    const auto* armor = dynamic_cast<const RectTransform*>(UiCommands::FindByPath(std::string(slots) + "Armor")->transform());
    const auto* floor = dynamic_cast<const RectTransform*>(UiCommands::FindByPath("UIController/InventoryUI/Left/Floor")->transform());
    ASSERT_TRUE(helmet && weapon && armor && floor);
    // Corner 0 is the lower left and corner 2 the upper right, so their difference in y is the
    // slot's height.
    const float slot = helmet->GetWorldCorners()[2].y - helmet->GetWorldCorners()[0].y;
    const Vec2 feet = hub()->PlayerTransform->position();
    EXPECT_GT(feet.x, helmet->GetWorldCorners()[2].x) << "right of the helmet's slot";
    EXPECT_LT(feet.x, weapon->GetWorldCorners()[0].x) << "left of the weapon's slot";
    EXPECT_GT(feet.y, floor->GetWorldCorners()[0].y) << "on the floor";
    // Feet halfway between the two centres would give an `across` of 0.5 at any width.
    const Place place{(feet.x - helmet->WorldCenter().x) / (weapon->WorldCenter().x - helmet->WorldCenter().x),
                      (feet.y - armor->WorldCenter().y) / slot, hub()->PlayerTransform->localScale().y / slot};
    // The first call only records its place. The checks above this still apply to it.
    if (!reference) {
      reference = place;
      return;
    }
    EXPECT_NEAR(place.across, reference->across, 0.02f);
    EXPECT_NEAR(place.up, reference->up, 0.02f);
    // The place may differ by 0.02 outright, but the scale by 2% of the reference, as its own size
    // is not near 1 by definition.
    EXPECT_NEAR(place.scale, reference->scale, 0.02f * reference->scale);
  };
  for (const auto& size : screens) {
    SCOPED_TRACE("opened at " + std::to_string(size.w) + "x" + std::to_string(size.h));
    // The size is set before the boot here, so each shape is tested from a fresh start. The second
    // loop changes it under an open screen instead.
    ScreenSize(size.w, size.h);
    Boot(RecordWith(WornAndSpare()));
    OpenInventory();
    check();
  }
  // The first loop ends at 1024x768, so starting with the second shape makes each of the three
  // steps a real change of size.
  for (const auto& size : {screens[1], screens[2], screens[0]}) {
    SCOPED_TRACE("resized to " + std::to_string(size.w) + "x" + std::to_string(size.h) + " while open");
    Screen::SetSize(size.w, size.h);
    // The layout and the hero get two frames to follow the new size before they are measured.
    game().Frames(2);
    check();
  }
  // The size is static and outlives this test, so the usual one is set here whatever shape the
  // loop above ends with.
  Screen::SetSize(1280, 720);
}

TEST_F(EquipmentTest, OpeningPutsTheHeroInFrontWithHisGearTheTotalsAndTheList) {
  nlohmann::json record = RecordWith(WornAndSpare());
  // Item 5 is marked as consumed before the boot. It keeps its place in the inventory, so the IIDs
  // of the others stay valid, but it must not appear in the list.
  record["Inventory"][5]["Removed"] = true;
  Boot(record);
  ASSERT_NE(inventory(), nullptr);
  EXPECT_FALSE(inventory()->gameObject()->activeSelf());
  OpenInventory();

  EXPECT_TRUE(inventory()->isOpening);
  EXPECT_EQ(hero()->SortingOrder(), InventoryController::kHeroOrderInFront);
  EXPECT_EQ(hub()->PlayerTransform->position(), Vec2(-7.34f, -2.631f));
  EXPECT_EQ(hub()->PlayerTransform->localScale(), Vec2(0.8f, 0.8f));
  EXPECT_FALSE(battle()->IsEvolving);
  EXPECT_EQ(hub()->AnimMainMenu->currentStateName(), "MainMenuPopdown");
  EXPECT_FLOAT_EQ(hub()->CanvasScaler->matchWidthOrHeight, 1) << "the screen covers the whole screen";
  EXPECT_TRUE(hub()->btnInventory->IsSuspended());
  EXPECT_TRUE(hub()->btnShop->IsSuspended());
  // Still locked although OpenInventory has already waited half a second.
  EXPECT_TRUE(inventory()->btnBack->IsSuspended()) << "Back waits for the first second";
  EXPECT_TRUE(inventory()->IsPartRootShown(InventoryPart::Equippped));
  EXPECT_FALSE(inventory()->IsPartRootShown(InventoryPart::Evolve));

  // Worn: weapon, shield and armour; the helmet's slot is empty.
  EXPECT_FALSE(inventory()->Equipped[0]->gameObject()->activeSelf());
  // Categories 1 to 3 are shield, armour and weapon, and each slot's card must show the very item
  // that the store lists as worn there.
  for (int c : {1, 2, 3}) {
    const ItemInventoryPrefab* card = inventory()->Equipped[static_cast<size_t>(c)].Get();
    ASSERT_TRUE(card->gameObject()->activeSelf()) << c;
    EXPECT_EQ(card->ItemInventoryInfo->IID, store()->Equipped[static_cast<size_t>(c)]);
  }
  // A fifth of 158.33334 is 31.67, cut to 31, so the sum is 50 + 158 + 31 = 239.
  EXPECT_EQ(TextOf(inventory()->TxtAttack), "239") << "50 + 158 + truncate(158.33334 x 0.2)";
  // The shield's 320 and the armour's 100.
  EXPECT_EQ(TextOf(inventory()->TxtDef), "420");

  // The list leaves the worn and the consumed out, by rarity then level, ties in order.
  EXPECT_EQ(Shown(), (std::vector<int>{4, 6, 3}));
  // Seven cards exist although three are shown, since worn and consumed items are counted in the
  // pool too.
  EXPECT_EQ(inventory()->ItemInventoryPrefabs.size(), store()->Inventory.size()) << "one card per item, all kinds";
  // Card 2 is the third place of the list, where item 3 stands.
  EXPECT_TRUE(inventory()->ItemInventoryPrefabs[2]->New->activeSelf()) << "the new helmet carries its mark";

  // With the half second spent in OpenInventory this makes 1.5 s, past the first second in which
  // Back is locked.
  game().Wait(1.0);
  EXPECT_FALSE(inventory()->btnBack->IsSuspended());
  Click("UIController/InventoryUI/Left/btnBack");
  // Checked before any wait: the marks go with the tap itself, not when the screen is hidden.
  EXPECT_FALSE(Item(3).New) << "leaving clears every new mark";
  // The two waits reach 0.45 s and 0.55 s, on either side of the half second after which the
  // screen is hidden.
  game().Wait(0.45);
  EXPECT_TRUE(inventory()->gameObject()->activeSelf()) << "the screen goes half a second later";
  game().Wait(0.1);
  EXPECT_FALSE(inventory()->gameObject()->activeSelf());
  EXPECT_FALSE(inventory()->isOpening);
  EXPECT_EQ(hero()->SortingOrder(), InventoryController::kHeroOrderBehind);
  // The hero is back at the menu's place and full size, so the next opening starts from the same
  // state.
  EXPECT_EQ(hub()->PlayerTransform->position(), Vec2(-8.23f, -3.84f));
  EXPECT_EQ(hub()->PlayerTransform->localScale(), Vec2(1, 1));
  EXPECT_EQ(hub()->AnimMainMenu->currentStateName(), "MainMenuPopup");
  EXPECT_FLOAT_EQ(hub()->CanvasScaler->matchWidthOrHeight, 0);
  EXPECT_FALSE(hub()->btnInventory->IsSuspended());
  EXPECT_FALSE(hub()->btnShop->IsSuspended());
}

TEST_F(EquipmentTest, SortAndFilterTabsOrderAndNarrowTheList) {
  Boot(RecordWith(WornAndSpare()));
  OpenInventory();
  EXPECT_EQ(Shown(), (std::vector<int>{4, 6, 3, 5}));
  EXPECT_TRUE(inventory()->btnAll->Enable);

  Click("UIController/InventoryUI/Right/Filters/btnSort");
  game().Frames(2);
  EXPECT_EQ(TextOf(inventory()->TxtSort), "By Level");
  // Ties keep the inventory's order in both sorts: 3 before 5 and 4 before 6.
  EXPECT_EQ(Shown(), (std::vector<int>{3, 5, 4, 6})) << "level 5 Commons before level 3 Rares";
  Click("UIController/InventoryUI/Right/Filters/btnSort");
  game().Frames(2);
  EXPECT_EQ(TextOf(inventory()->TxtSort), "By Rarity");
  EXPECT_EQ(Shown(), (std::vector<int>{4, 6, 3, 5}));

  Click("UIController/InventoryUI/Right/Filters/Tabs/Helmet");
  game().Frames(2);
  EXPECT_EQ(Shown(), (std::vector<int>{4, 3}));
  // btnCurrent has to move along with the highlight, as it tells which tab is the one already
  // shown.
  EXPECT_EQ(inventory()->btnCurrent.Get(), inventory()->btnHelmet.Get());
  EXPECT_TRUE(inventory()->btnHelmet->Enable);
  EXPECT_FALSE(inventory()->btnAll->Enable);
  EXPECT_FLOAT_EQ(inventory()->btnAll->Text->color.a, 0.5f) << "the All tab's text dims when off";
  EXPECT_EQ(inventory()->btnHelmet->Icon->sprite(), inventory()->btnHelmet->OnSprite);
  EXPECT_EQ(inventory()->btnWeapon->Icon->sprite(), inventory()->btnWeapon->OffSprite);

  // The highlighted tab again does not rebuild: a change to an item stays unseen.
  Item(3).Level = 9;
  Click("UIController/InventoryUI/Right/Filters/Tabs/Helmet");
  game().Frames(2);
  // Card 1 shows item 3 under this filter. A rebuilt list would read level 9 from the item, so the
  // old text proves that the tap was ignored.
  EXPECT_EQ(TextOf(inventory()->ItemInventoryPrefabs[1]->TxtLevel), "Lv.5");
  Click("UIController/InventoryUI/Right/Filters/Tabs/Weapon");
  game().Frames(2);
  EXPECT_EQ(Shown(), (std::vector<int>{6}));
  Click("UIController/InventoryUI/Right/Filters/Tabs/All");
  game().Frames(2);
  // Item 3 is level 9 by now, but rarity is compared first and it already stood before item 5, so
  // the order is the same as at the start.
  EXPECT_EQ(Shown(), (std::vector<int>{4, 6, 3, 5}));
  EXPECT_EQ(inventory()->btnAll->Text->color, Color::White());
}

TEST_F(EquipmentTest, PartsSwitchTheirLooksAndAQuickReturnNeverLeavesAnEmptyScreen) {
  Boot(RecordWith(WornAndSpare()));
  OpenInventory();

  OpenPart("BtnCraft");
  EXPECT_EQ(inventory()->Part, InventoryPart::Craft);
  EXPECT_EQ(TextOf(inventory()->TxtTitle), "Craft");
  EXPECT_TRUE(inventory()->MaterialsInventory->activeSelf());
  EXPECT_EQ(hero()->SortingOrder(), InventoryController::kHeroOrderBehind);
  EXPECT_FALSE(inventory()->BtnGetMoreItem->gameObject()->activeSelf()) << "the shop's shortcuts are the Equipped part's";
  // Nothing is chosen yet, and an empty choice cannot be confirmed.
  EXPECT_TRUE(inventory()->BtnConfirmCraft->IsSuspended());
  EXPECT_FALSE(inventory()->BtnConfirmCraft->Enable);
  EXPECT_TRUE(inventory()->BtnCraft->Enable);
  EXPECT_FALSE(inventory()->BtnEquipped->Enable);

  OpenPart("BtnEvol");
  EXPECT_TRUE(battle()->IsEvolving);
  EXPECT_EQ(TextOf(inventory()->TxtTitle), "Evolve");
  EXPECT_FALSE(inventory()->MaterialsInventory->activeSelf());
  EXPECT_EQ(hero()->SortingOrder(), InventoryController::kHeroOrderBehind);
  // Longer than the 0.25 s after which the part left behind is hidden. Until then both bodies may
  // be up.
  game().Wait(0.3);
  EXPECT_FALSE(inventory()->IsPartRootShown(InventoryPart::Craft)) << "the old part goes 0.25 s later";

  // Away and back within the hide's delay: the part shown keeps its body.
  Click("UIController/InventoryUI/Right/PartTabs/BtnEquipped");
  game().Frames(2);
  // This tap schedules the hiding of the Equipped part, which the next tap shows again two frames
  // later. The pending hide must not take away the part that is back on the screen.
  Click("UIController/InventoryUI/Right/PartTabs/BtnEvol");
  game().Frames(2);
  Click("UIController/InventoryUI/Right/PartTabs/BtnEquipped");
  // Long enough for the hides scheduled by all three taps to have run or been dropped.
  game().Wait(0.5);
  EXPECT_TRUE(inventory()->IsPartRootShown(InventoryPart::Equippped));
  EXPECT_FALSE(inventory()->IsPartRootShown(InventoryPart::Evolve));
  EXPECT_FALSE(battle()->IsEvolving);
  EXPECT_EQ(hero()->SortingOrder(), InventoryController::kHeroOrderInFront);
  EXPECT_TRUE(inventory()->BtnGetMoreItem->gameObject()->activeSelf());

  // The tab of the part shown does nothing.
  Click("UIController/InventoryUI/Right/PartTabs/BtnEquipped");
  // Were the tap handled like a switch, the part would be hidden by its own delayed hide within
  // this wait.
  game().Wait(0.5);
  EXPECT_TRUE(inventory()->IsPartRootShown(InventoryPart::Equippped));
}

TEST_F(EquipmentTest, TheManaSkillsUnlockAtCheckpointSix) {
  // One checkpoint on each side of the limit, each with a fresh record and boot.
  for (int checkpoint : {5, 6}) {
    nlohmann::json record = RecordWith({}, 0, {0, 0, 0, 0}, checkpoint);
    // The first count is the one read back as "x2" from the first skill's card.
    record["Skills"] = {2, 0, 0, 0, 0, 1};
    // A single used skill, so the first slot shows its icon and the second stays empty.
    record["UsedSkill"] = {5};
    Boot(record);
    OpenInventory();
    EXPECT_EQ(inventory()->SkillLocked->activeSelf(), checkpoint < 6) << checkpoint;
    EXPECT_EQ(inventory()->SkillInventoryZone->activeSelf(), checkpoint >= 6) << checkpoint;
    const auto* freezeCount = inventory()->SkillInventory[0]->transform()->Find("TxtQty")->gameObject()->GetComponent<Text>();
    EXPECT_EQ(freezeCount->text(), "x2");
    EXPECT_TRUE(inventory()->UsedSkill[0]->transform()->Find("Icon")->gameObject()->activeSelf());
    EXPECT_FALSE(inventory()->UsedSkill[1]->transform()->Find("Icon")->gameObject()->activeSelf());
  }
}

TEST_F(EquipmentTest, AnEmptyInventoryMakesNoCardsAndLaterOpeningsGrowThePool) {
  Boot(RecordWith({}));
  OpenInventory();
  EXPECT_TRUE(inventory()->ItemInventoryPrefabs.empty());
  EXPECT_TRUE(Shown().empty());
  // Back is locked for the first second, and a tap before that would leave the screen open.
  game().Wait(1);
  Click("UIController/InventoryUI/Left/btnBack");
  // The screen is hidden half a second after Back, so the items are added while it is closed.
  game().Wait(0.6);
  store()->AddItemToInventory("eq1");
  store()->AddItemToInventory("eq22");
  OpenInventory();
  // The pool was empty after the first opening, so both cards were made by the second one.
  EXPECT_EQ(inventory()->ItemInventoryPrefabs.size(), 2u);
  EXPECT_EQ(Shown(), (std::vector<int>{0, 1}));
}

TEST_F(EquipmentTest, CardsDoNothingDuringABattleAndTheShopRouteKeepsTheMenuAway) {
  Boot(RecordWith(WornAndSpare()));
  OpenInventory();
  // Only the flag is set and no battle is started, as the flag alone must be enough to stop the
  // cards.
  battle()->isIngame = true;
  TapCard(0);
  game().Frames(2);
  EXPECT_FALSE(detail()->IsOpen()) << "a card tapped during a battle (the reward screens) does nothing";
  // Cleared again so that the shop's route below runs as it does from the menu.
  battle()->isIngame = false;
  game().Frames(1);

  Click("UIController/InventoryUI/Right/ScrollRectInventory/Viewport/Content/BtnGetMoreItem");
  // Covers both the closing of this screen and the opening of the shop.
  game().Wait(1.6);
  EXPECT_FALSE(inventory()->gameObject()->activeSelf());
  // Back ends in MainMenuPopup, while this way out leaves the menu in the state that opening the
  // screen put it in.
  EXPECT_EQ(hub()->AnimMainMenu->currentStateName(), "MainMenuPopdown") << "the shop's route does not bring the menu back";
  ShopUIController* shop = hub()->ShopUIController.Get();
  ASSERT_TRUE(Up(shop));
  EXPECT_EQ(shop->curIndex, ShopUIController::kChestPage);
}

TEST_F(EquipmentTest, ADragThatStartsOnACardScrollsTheList) {
  // Thirty cards make the list longer than its viewport, without which there would be nothing to
  // scroll.
  std::vector<Owned> many(30, Owned{"eq1", 0, 1});
  Boot(RecordWith(many));
  OpenInventory();
  game().Frames(3);
  const ScrollRect* list = inventory()->ScrollRectInventory.Get();
  ASSERT_FLOAT_EQ(list->verticalNormalizedPosition(), 1) << "the list opens at its top";
  Vec2 at;
  // The drag has to begin on a card, since the card could otherwise take the press for itself and
  // keep it from the list.
  ASSERT_TRUE(UiCommands::ScreenCenter(inventory()->ItemInventoryPrefabs[4]->gameObject(), at));
  // The pointer keeps its x and moves 250 pixels along y, in the direction that brings the lower
  // cards up.
  game().Run("drag " + std::to_string(at.x) + " " + std::to_string(at.y) + " " + std::to_string(at.x) + " " +
             std::to_string(at.y - 250) + " 0.1");
  game().Wait(0.5);
  // The position runs from 1 at the top down to 0 at the bottom, and 0.99 asks for a real move
  // rather than a rounding difference.
  EXPECT_LT(list->verticalNormalizedPosition(), 0.99f) << "the cards below come into view";
  EXPECT_FALSE(detail()->IsOpen()) << "a drag is no tap";
}

}  // namespace
