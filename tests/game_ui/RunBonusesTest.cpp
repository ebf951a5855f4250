// The run bonuses on the hero in a real battle: each slot-machine pick with the dataset's
// amount and each wheel prize changes what it names, shows its text over the hero and
// reports its quest; heals climb, coins are credited whole while their icons fly.
#include "battle/RunBonuses.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/HPText.h"
#include "tests/game_ui/InBattleFixture.h"
#include "ui/battle/SMButton.h"

namespace {
// Each test notes the hero's or the store's values, runs a bonus as a routine on the hero inside a
// real battle, lets game time pass and compares the result with the noted values. Slot-machine
// picks and wheel prizes go through separate entry points and count differently: many picks add a
// fixed amount or percentage points, while the wheel's attack prizes scale what the hero already
// has. Coins and the prize list are tested through their own calls, because there the order and
// the timing matter as well as the sum.
class RunBonusesTest : public InBattleTest {
 protected:
  void SetUp() override {
    nlohmann::json record = RecordAt(6);
    record.erase("EarnedDailyReward");  // a first visit of the day: today's reward still waiting
    BootIn(record);
    Enter(6);
  }
  // Runs the pick to its end as the slot machine does: on the hero.
  void Pick(SMItemCategory category, int index, float q) {
    hero()->StartRoutine(RunBonuses::SlotMachinePick(category, index, q, {}));
    game().Wait(3);
  }
  void Prize(GachaItemType type, int n) {
    hero()->StartRoutine(RunBonuses::WheelPrize(type, n, 0, {}));
    game().Wait(3);
  }
  static bool TextShown(const std::string& text) {
    // The search includes inactive objects, so a text that has already faded by the end of the
    // three-second wait still counts. It proves that the text was written, not that it is visible
    // now.
    for (HPText* t : GameObject::FindObjectsOfType<HPText>(true))
      if (t->Text && t->Text->text() == text) return true;
    return false;
  }
  static float Mul(SMItemCategory category, int index) { return SMButton::QtyOf(category, index); }
};
}  // namespace

TEST_F(RunBonusesTest, EachSlotMachineBonusChangesTheHeroByTheDatasetsAmountAndSaysSo) {
  PlayerController* h = hero();
  const float freeze = Mul(SMItemCategory::Skill, 0);
  const float chance = h->ChanceFreeze();
  Pick(SMItemCategory::Skill, 0, freeze);
  EXPECT_FLOAT_EQ(h->ChanceFreeze(), chance + freeze / 100.f);
  // ChanceFreeze adds the pick to what the hero had, while ChanceFreezeSkill holds the pick's
  // share alone. Amounts are in percent and the fields are fractions, so 20 would become 0.2.
  EXPECT_FLOAT_EQ(h->ChanceFreezeSkill, freeze / 100.f);
  EXPECT_EQ(h->GachaEffectType, ProjectileEffectType::Freeze);
  EXPECT_TRUE(TextShown("Chance Freeze +" + RunBonuses::AmountText(freeze) + "%"));
  EXPECT_TRUE(Shown(hub()->PtsFreeze)) << "its burst plays";

  const float reduce = Mul(SMItemCategory::Stamina, 2);
  const float before = h->decreasedmg;
  Pick(SMItemCategory::Stamina, 2, reduce);
  // The field grows although the text shows a minus: it stores how much damage is taken off.
  EXPECT_FLOAT_EQ(h->decreasedmg, before + reduce / 100.f);
  EXPECT_TRUE(TextShown("Damage Reduce -" + RunBonuses::AmountText(reduce) + "%"));

  const float rate = Mul(SMItemCategory::Power, 0);
  const float firerate = h->firerate;
  Pick(SMItemCategory::Power, 0, rate);
  // The fire rate takes the amount as it is, without the division by 100 used for the percentage
  // bonuses.
  EXPECT_FLOAT_EQ(h->firerate, firerate + rate);
  EXPECT_TRUE(TextShown("Attack Speed +" + RunBonuses::AmountText(rate)));

  const int damage = h->Damage;
  Pick(SMItemCategory::Power, 1, 40.f);
  EXPECT_EQ(h->Damage, damage + 40);

  const float gold = Mul(SMItemCategory::IncreaseReward, 0);
  const float piece = Mul(SMItemCategory::IncreaseReward, 1);
  // Both values are noted before either pick, so a gold pick that also changed the material bonus
  // would show up in the sums below.
  const float g0 = h->increaseGold, m0 = h->increaseMaterial;
  Pick(SMItemCategory::IncreaseReward, 0, gold);
  Pick(SMItemCategory::IncreaseReward, 1, piece);
  EXPECT_FLOAT_EQ(h->increaseGold, g0 + gold / 100.f);
  EXPECT_FLOAT_EQ(h->increaseMaterial, m0 + piece / 100.f);
  EXPECT_TRUE(TextShown("Material Drop +" + RunBonuses::AmountText(piece) + "%"));
}

TEST_F(RunBonusesTest, HealsClimbToTheirTargetAndMaxHPRisesAfterThem) {
  PlayerController* h = hero();
  h->maxhp = 500;
  h->hp = 100;
  hero()->StartRoutine(RunBonuses::SlotMachinePick(SMItemCategory::Stamina, 0, 50.f, {}));
  game().Frames(1);
  EXPECT_LT(h->hp, 110) << "it climbs, 1, 2, 3 ... a frame";
  EXPECT_GT(h->hp, 100);
  game().Wait(2);
  // The heal is 50 % of the maximum of 500, so 100 climbs to 100 + 250.
  EXPECT_EQ(h->hp, 350);
  EXPECT_TRUE(TextShown("Heal HP"));

  h->hp = 480;
  // The heal stops at the old maximum of 500, and then the maximum grows by 30 % to 650. Raising
  // the maximum first would let the heal climb past 500.
  Pick(SMItemCategory::Stamina, 1, 30.f);
  EXPECT_EQ(h->hp, 500);
  EXPECT_EQ(h->maxhp, 650);

  // Starting above the target shows that the wheel's heal assigns the value: it brings 600 down to
  // 500, even though the maximum is now 650.
  h->hp = 600;
  hero()->StartRoutine(RunBonuses::WheelPrize(GachaItemType::hp, 1, 0, {}));
  game().Frames(2);
  EXPECT_EQ(h->hp, 500) << "the wheel's heal sets the base hit points";
}

TEST_F(RunBonusesTest, WheelPrizesTakeAShareOfTheHerosOwnValues) {
  PlayerController* h = hero();
  h->Damage = 75;
  Prize(GachaItemType::atk, 10);
  // Ten percent of 75 is 7.5, and damage is a whole number, so the result is cut to 82.
  EXPECT_EQ(h->Damage, 82);
  EXPECT_TRUE(TextShown("Attack +10%"));
  h->firerate = 2.f;
  Prize(GachaItemType::atsp, 50);
  EXPECT_FLOAT_EQ(h->firerate, 3.f);
  EXPECT_TRUE(TextShown("Attack Speed+50%"));
  Prize(GachaItemType::lightning, 5);
  EXPECT_FLOAT_EQ(h->ChanceLightningSkill, 0.05f);
  EXPECT_EQ(h->GachaEffectType, ProjectileEffectType::Lightning);
}

TEST_F(RunBonusesTest, ARefillWithNothingWornLendsTheSlotsBaseItem) {
  PlayerController* h = hero();
  // The worn item and both gauge values are cleared together, so the refill finds nothing to
  // restore and has to fall back on the base item.
  h->CurrentHelmet.reset();
  h->maxhelmetDef = 0;
  h->helmetDef(0);
  Pick(SMItemCategory::Refill, 0, 0.f);
  const ItemInventoryBase* base = GamePlayResource::Instance()->DataItemInventory.FindBase("eq1");
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(h->maxhelmetDef, base->BaseDefense);
  EXPECT_EQ(h->helmetDef(), base->BaseDefense);
  EXPECT_EQ(h->CurrentHelmetStr, "eq1");
  EXPECT_FLOAT_EQ(hub()->PrgHelmet->fillAmount(), 1.f);
  EXPECT_TRUE(TextShown("Refill Helmet"));
}

TEST_F(RunBonusesTest, CoinsArriveWholeWhileTheirIconsCarryTheShares) {
  const int gold = store()->Gold, run = store()->InGameGold();
  std::vector<int> shares;
  RunBonuses::Flight coins;
  coins.landed = [&](int share) { shares.push_back(share); };
  RunBonuses::AwardCoins(125, coins);
  EXPECT_EQ(store()->Gold, gold + 125);
  EXPECT_EQ(store()->InGameGold(), run + 125);
  // No frame runs between the award and this check, so every share must have been reported before
  // AwardCoins returns.
  ASSERT_GE(shares.size(), 6u);
  ASSERT_LE(shares.size(), 9u);
  int sum = 0;
  for (int s : shares) sum += s;
  EXPECT_EQ(sum, 125);
  // The last share takes the remainder. With 7 icons, six carry 17 and the last carries 17 + 6 =
  // 23, which makes 125 again.
  EXPECT_EQ(shares.back(), 125 / static_cast<int>(shares.size()) + 125 % static_cast<int>(shares.size()));

  const int gems = store()->Gem;
  Pick(SMItemCategory::Reward, 1, 3.7f);
  // Gems are credited whole, so 3.7 pays 3, while the text still shows the full amount.
  EXPECT_EQ(store()->Gem, gems + 3);
  EXPECT_TRUE(TextShown("Gem +3.7"));
}

TEST_F(RunBonusesTest, EarnGachaItemAppliesItsListInOrderWithTheEffectShownASecondEach) {
  PlayerController* h = hero();
  h->Damage = 100;
  h->firerate = 1.f;
  Pairs<int, GachaItemType> list;
  list.Add(10, GachaItemType::atk);
  // The same pair is added twice on purpose: the list must keep duplicates and their order, unlike
  // a map keyed by the amount.
  list.Add(10, GachaItemType::atk);
  list.Add(100, GachaItemType::atsp);
  h->EarnGachaItem(list);
  game().Frames(2);
  EXPECT_EQ(h->Damage, 110);
  EXPECT_TRUE(Shown(h->GachaEffect));
  // Each wait is slightly longer than one second, so exactly one more entry has been applied at
  // each check.
  game().Wait(1.1);
  EXPECT_EQ(h->Damage, 121) << "10 % of 110";
  game().Wait(1.1);
  EXPECT_FLOAT_EQ(h->firerate, 2.f);
  game().Wait(1.2);
  EXPECT_FALSE(Shown(h->GachaEffect));
}
