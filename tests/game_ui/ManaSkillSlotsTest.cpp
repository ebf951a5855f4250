// The battle's three mana-skill slots and their popup, played through the game: the slots
// take the equipped queue at a stage start, a fired skill runs 8 s of scaled time and leaves
// the queue, two running skills never switch each other off, and buys in battle are priced
// by the frontier, the buy number and the player's segment.
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "tests/game_ui/InBattleFixture.h"
#include "ui/battle/IngameSkillInventory.h"
#include "ui/equipment/BuySkillUIController.h"
#include "ui/equipment/SkillInventoryPrefab.h"
#include "ui/equipment/SkillShop.h"
#include "ui/store/BuyGemUIController.h"
#include "ui/store/UseGemUIController.h"

namespace {
// Drives the three mana-skill slots by harness clicks and timed waits, then checks them against
// the saved queue, the hero's active effect and the time scale. Entries in UsedSkill are skill
// type numbers in slot order (0 Freeze, 1 Fire, 3 Bounce), and the same number indexes the stock
// in Skills. A test builds a JSON record, boots it with BootIn and, when it needs a running
// battle, calls Enter; the equip, shop and damaged-queue tests stop after the boot. Clicks start
// animations, so waits stand before the checks that depend on their end.
class ManaSkillSlotsTest : public InBattleTest {
 protected:
  // Looks the slot up through the hub on each call, so it follows the game that BootIn started
  // last.
  static IngameSkillInventory* Slot(int i) { return hub()->IngameSkillInventories[static_cast<size_t>(i)].Get(); }
  static std::string SlotPath(int i) { return "UIController/InGameUI/ManaSkillZone/Slot" + std::to_string(i); }
  // Clicks the slot's own button rather than calling the skill, so the button has to be reachable.
  // The skill is not counted as on right after this: callers wait out the start first.
  void Use(int i) { game().Run("click " + SlotPath(i) + "/control_move/SkillInventoryPrefab/BtnUse"); }
  static bool BuyShown(int i) { return Shown(Slot(i)->BtnBuy); }
  static bool MaskShown(int i) { return Shown(Slot(i)->Mask); }
  static std::string TimeLeft(int i) { return Slot(i)->TxtTimeLeft->text(); }
};
}  // namespace

TEST_F(ManaSkillSlotsTest, AStageStartFillsTheSlotsFromTheQueueAndAFiredSkillRunsEightSecondsThenLeaves) {
  nlohmann::json record = RecordAt(8);
  record["UsedSkill"] = {1, 1};  // two Fire
  BootIn(record);
  Enter(8);
  ASSERT_EQ(hub()->IngameSkillInventories.size(), 3u);
  EXPECT_TRUE(Shown(hub()->ManaSkillZone));
  for (int i : {0, 1}) {
    EXPECT_TRUE(Slot(i)->IsShow) << i;
    EXPECT_EQ(Slot(i)->HeldType(), ManaSkillType::Fire) << i;
    EXPECT_FALSE(BuyShown(i)) << i;
  }
  EXPECT_FALSE(Slot(2)->IsShow);
  EXPECT_TRUE(BuyShown(2)) << "an empty slot offers the popup while buys are left";

  Use(0);
  game().Wait(0.6);  // "start" plays, then the skill is on
  EXPECT_TRUE(Slot(0)->IsOn());
  EXPECT_EQ(hero()->ManaSkillEffectType, ProjectileEffectType::Fire);
  // The entry leaves the queue when the skill fires, not when it ends: slot 0 is still running
  // here.
  EXPECT_EQ(store()->UsedSkill, (std::vector<int>{1})) << "one Fire left in the queue";
  EXPECT_TRUE(MaskShown(1)) << "the other held skill is dimmed";
  EXPECT_FALSE(BuyShown(2)) << "no buy button while a skill runs";
  const std::string shown = TimeLeft(0);
  // About 0.6 s of the 8 have gone, so some 7.4 s are left and the text reads 7 or 8 however it is
  // rounded. stoi needs the text to begin with the number.
  EXPECT_GE(std::stoi(shown), 7);

  // The countdown is scaled time: it halts while the game is paused.
  Time::SetTimeScale(0);
  game().Wait(3);
  EXPECT_EQ(TimeLeft(0), shown);
  EXPECT_TRUE(Slot(0)->IsOn());
  // Needed before the next wait: at scale 0 the countdown would stand still and the skill would
  // not end.
  Time::SetTimeScale(1);

  // With the 0.6 s before the pause this makes 9.6 s of scaled time, past the 8 s run and the
  // slot's closing animation.
  game().Wait(9);
  EXPECT_FALSE(Slot(0)->IsOn());
  EXPECT_FALSE(Slot(0)->IsShow);
  EXPECT_EQ(hero()->ManaSkillEffectType, ProjectileEffectType::None);
  EXPECT_FALSE(MaskShown(1));
  EXPECT_TRUE(BuyShown(0)) << "the emptied slot offers the popup again";

  // The next stage start refills the slots from what is left: the other Fire, in slot 1.
  battle()->OnStartStage();
  game().Frames(3);
  EXPECT_TRUE(Slot(0)->IsShow);
  EXPECT_EQ(Slot(0)->HeldType(), ManaSkillType::Fire);
  // Slot 1 still held a Fire before this stage start, so the refill has to clear the slots beyond
  // the queue's length as well as fill the first.
  EXPECT_FALSE(Slot(1)->IsShow);
}

TEST_F(ManaSkillSlotsTest, ASkillEndingWhileAnotherRunsLeavesTheHeroWithTheOther) {
  nlohmann::json record = RecordAt(8);
  record["UsedSkill"] = {1};
  BootIn(record);
  Enter(8);
  Use(0);
  // Halfway through the Fire. Counted from its click, the Freeze is added at 4 s, both run at 5 s,
  // the Fire is over by 9.5 s and the Freeze by 14.5 s.
  game().Wait(4);
  ASSERT_TRUE(Slot(0)->IsOn());
  // A Freeze dropped by a soldier lands in slot 1 and fires at once.
  store()->UsedSkill.push_back(0);
  // The 0 pushed just before gives the Freeze its own queue entry to use up; with the Fire's entry
  // gone too, the queue ends empty.
  hub()->SetupIngameSkillInventory(1, ManaSkillType::Freeze, true, true, true);
  game().Wait(1);
  ASSERT_TRUE(Slot(1)->IsOn());
  // The hero carries one effect at a time, and the skill fired last sets it.
  EXPECT_EQ(hero()->ManaSkillEffectType, ProjectileEffectType::Freeze);

  game().Wait(4.5);  // the Fire ends
  EXPECT_FALSE(Slot(0)->IsOn());
  EXPECT_TRUE(Slot(1)->IsOn());
  EXPECT_EQ(hero()->ManaSkillEffectType, ProjectileEffectType::Freeze) << "the Freeze still runs";
  EXPECT_FALSE(BuyShown(0)) << "no buy button while the other runs";

  game().Wait(5);
  EXPECT_FALSE(Slot(1)->IsOn());
  EXPECT_EQ(hero()->ManaSkillEffectType, ProjectileEffectType::None);
  EXPECT_TRUE(store()->UsedSkill.empty());
  EXPECT_TRUE(BuyShown(0));
  EXPECT_TRUE(BuyShown(1));
}

TEST_F(ManaSkillSlotsTest, BuysInBattleCostMoreEachTimeAndTheSecondAndThirdTakeGemsFromBigSpenders) {
  // What one purchase takes from each currency, and the price its offer must show. Just one of the
  // two amounts is above zero in each row.
  struct Buy {
    int gold, gems;
    std::string price;
  };
  struct Case {
    UserPropertyType segment;
    Buy buys[3];
  };
  const Case cases[] = {
      {UserPropertyType::Fish, {{420, 0, "420"}, {520, 0, "520"}, {620, 0, "620"}}},
      {UserPropertyType::Whale, {{420, 0, "420"}, {0, 3, "3"}, {0, 5, "5"}}},
  };
  for (const Case& c : cases) {
    nlohmann::json record = RecordAt(10);
    // Enough for all three buys, so the dialog for missing coins stays out of the way: Fish spends
    // 420 + 520 + 620 = 1560 gold, Whale 420 gold and 3 + 5 = 8 gems.
    record["Gold"] = 5000;
    record["Gem"] = 20;
    record["UserPropertyType"] = static_cast<int>(c.segment);
    BootIn(record);
    Enter(10);
    // Fetched anew for each case, because each case boots its own game.
    BuySkillUIController* popup = hub()->BuySkillUIController.Get();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 3; ++i) {
      const int gold = store()->Gold, gems = store()->Gem;
      game().Run("click " + SlotPath(i) + "/BtnBuy");
      ASSERT_TRUE(popup->IsOpen());
      EXPECT_EQ(Time::timeScale(), 0.f) << "the battle stands still behind the popup";
      // The number of buys left sits between two markup tags. Matching ">3<" instead of "3" keeps
      // a digit inside a tag, such as one in a colour code, from passing.
      const std::string left = std::string(">") + std::to_string(3 - i) + "<";
      EXPECT_NE(popup->TxtBuyLeft->text().find(left), std::string::npos) << popup->TxtBuyLeft->text();
      SkillShop* fire = popup->SkillShops[static_cast<size_t>(ManaSkillType::Fire)].Get();
      EXPECT_EQ(fire->TxtPrice->text(), c.buys[i].price) << i;
      game().Run("click UIController/BuySkillUIController/Window/Offers/Fire");
      game().Wait(0.6);
      EXPECT_EQ(gold - store()->Gold, c.buys[i].gold) << i;
      EXPECT_EQ(gems - store()->Gem, c.buys[i].gems) << i;
      EXPECT_FALSE(popup->IsOpen());
      EXPECT_EQ(Time::timeScale(), 1.f);
      EXPECT_TRUE(Slot(i)->IsShow);
      EXPECT_EQ(Slot(i)->HeldType(), ManaSkillType::Fire);
    }
    EXPECT_EQ(store()->UsedSkill, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(popup->BuyCount, 0);
    // A fourth try is refused, and the slot a used skill empties offers no more buys.
    const int gold = store()->Gold;
    // Called directly, past the popup's buttons, so the refusal has to come from the purchase
    // itself. Fish still has 3440 gold and Whale 4580, so a lack of coins is not the reason.
    popup->SkillShops[0]->OnBuy();
    EXPECT_EQ(store()->Gold, gold);
    Use(0);
    game().Wait(9.5);
    EXPECT_FALSE(Slot(0)->IsShow) << static_cast<int>(c.segment);
    // Unlike in the first test, the emptied slot stays without a buy button, since the battle's
    // three buys are used up.
    EXPECT_FALSE(BuyShown(0));
  }
}

TEST_F(ManaSkillSlotsTest, EquippingKeepsTheQueueToThreeAndUnequippingTakesTheFirstOfItsKind) {
  nlohmann::json record = RecordAt(8);
  // Two Freeze in stock and nothing else, so the first equip below can be refused only for the
  // full queue.
  record["Skills"] = {2, 0, 0, 0, 0, 0};
  record["UsedSkill"] = {1, 0, 1};  // Fire, Freeze, Fire
  BootIn(record);
  GameObject* go = GameObject::Create("SkillButton");
  SkillInventoryPrefab* button = go->AddComponent<SkillInventoryPrefab>();
  button->ManaSkillType = ManaSkillType::Freeze;
  button->EquipSkill();
  EXPECT_EQ(store()->UsedSkill, (std::vector<int>{1, 0, 1})) << "no fourth skill";
  EXPECT_EQ(store()->Skills[0], 2);
  button->UnequipSkill();
  // The Freeze leaves from the middle and the Fires close up around it; the stock gets it back, 2
  // to 3.
  EXPECT_EQ(store()->UsedSkill, (std::vector<int>{1, 1}));
  EXPECT_EQ(store()->Skills[0], 3);
  button->ManaSkillType = ManaSkillType::Fire;
  button->UnequipSkill();
  EXPECT_EQ(store()->UsedSkill, (std::vector<int>{1}));
  button->ManaSkillType = ManaSkillType::Bounce;
  // Two places are free by now, so it is the empty Bounce stock that refuses.
  button->EquipSkill();
  EXPECT_EQ(store()->UsedSkill, (std::vector<int>{1})) << "none in stock";
  button->ManaSkillType = ManaSkillType::Freeze;
  button->EquipSkill();
  EXPECT_EQ(store()->UsedSkill, (std::vector<int>{1, 0}));
  EXPECT_EQ(store()->Skills[0], 2);
}

TEST_F(ManaSkillSlotsTest, AShopBuyWithNoStockFillsTheFreeSlotFromTheBoughtSkillsNeverFromBelowZero) {
  struct Case {
    std::vector<int> queued;
    int stock;
    std::vector<int> queueAfter;
    int stockAfter;
  };
  const Case cases[] = {
      {{1, 1}, 0, {1, 1, 3}, 4},     // one of the five goes into the third slot
      {{1, 1}, 2, {1, 1, 3}, 6},     // from the stock, then the five added
      {{1, 1, 1}, 0, {1, 1, 1}, 5},  // no free slot
  };
  for (const Case& c : cases) {
    nlohmann::json record = RecordAt(8);
    record["Gold"] = 1000;
    record["UsedSkill"] = c.queued;
    record["Skills"] = {0, 0, 0, c.stock, 0, 0};
    BootIn(record);
    GameObject* go = GameObject::Create("Offer");
    // One purchase of this offer brings five Bounce.
    SkillShop* offer = SkillShop::Attach(*go, ManaSkillType::Bounce, 5);
    offer->SetupData();
    offer->OnBuy();
    EXPECT_EQ(store()->Gold, 1000 - 360) << "checkpoint 8: 300 + 2 x 30";
    // The free slot is filled during the purchase, before the reward popup is closed. Nothing gets
    // lost on the way: in the second case 2 in stock + 5 bought = 1 queued + 6 in stock.
    EXPECT_EQ(store()->UsedSkill, c.queueAfter);
    // The rest reaches the stock through the reward popup, on its close.
    ASSERT_TRUE(hub()->RewardUIController->IsOpen());
    ClaimRewards();
    EXPECT_EQ(store()->Skills[3], c.stockAfter);
  }
}

TEST_F(ManaSkillSlotsTest, ADamagedQueueOfMoreThanThreeGivesTheRestBackToTheStock) {
  nlohmann::json record = RecordAt(8);
  record["UsedSkill"] = {1, 1, 2, 0, 1};
  record["Skills"] = {0, 4, 0, 0, 0, 0};
  BootIn(record);
  // The first three stay in order. The fourth and fifth entries, a Freeze and a Fire, raise their
  // stocks from 0 to 1 and from 4 to 5, already on loading.
  EXPECT_EQ(store()->UsedSkill, (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(store()->Skills[0], 1);
  EXPECT_EQ(store()->Skills[1], 5);
}

TEST_F(ManaSkillSlotsTest, TheGemPacksOverThePopupLeaveTheBattleStoppedUntilThePopupCloses) {
  nlohmann::json record = RecordAt(10);
  record["Gold"] = 100;
  record["Gem"] = 0;
  BootIn(record);
  Enter(10);
  BuySkillUIController* popup = hub()->BuySkillUIController.Get();
  const ScreenController* coins = hub()->UseGemUIController.Get();
  const ScreenController* gems = hub()->BuyGemUIController.Get();
  game().Run("click " + SlotPath(0) + "/BtnBuy");
  ASSERT_TRUE(popup->IsOpen());
  // 420 coins wanted, 100 held: the rest in gems, of which there are none.
  game().Run("click UIController/BuySkillUIController/Window/Offers/Fire");
  ASSERT_TRUE(coins->IsOpen());
  game().Run("click UIController/UseGemUIController/Window/BtnConfirm");
  ASSERT_TRUE(gems->IsOpen());
  game().Run("click UIController/BuyGemUIController/Window/BtnClose");
  game().Wait(0.5);
  // Up stays true while a screen is still closing, unlike a check for being open, hence the half
  // second before it.
  EXPECT_FALSE(Up(gems));
  EXPECT_TRUE(popup->IsOpen());
  EXPECT_EQ(Time::timeScale(), 0.f) << "the skill popup still holds the battle";
  const float hp = hero()->hp;
  game().Wait(2);
  // Unchanged health over two seconds backs up the time scale: closing the topmost of three
  // stacked dialogs must not restart the fight.
  EXPECT_EQ(hero()->hp, hp);

  game().Run("click UIController/UseGemUIController/Window/BtnClose");
  game().Wait(0.4);  // the closing dialog still covers the popup
  game().Run("click UIController/BuySkillUIController/Window/BtnClose");
  game().Wait(0.5);
  EXPECT_FALSE(Up(popup));
  EXPECT_EQ(Time::timeScale(), 1.f) << "the popup's close gives the time back";
  EXPECT_EQ(store()->Gold, 100) << "nothing was paid";
  EXPECT_FALSE(Slot(0)->IsShow);
}
