// The reward wheel, the checkpoint's last break: its slots from the stage's coins, their
// growth and changes, the prize queue that never runs dry, and three spins played through
// the screen, each coming to rest on the slot it pays.
#include <set>

#include "battle/RewardWheelPrizes.h"
#include "platform/core/GameObject.h"
#include "platform/sys/Random.h"
#include "tests/game_ui/InBattleFixture.h"
#include "ui/battle/GachaponController.h"
#include "ui/battle/SlotMachineUIController.h"

namespace {
// Two tests drive RewardWheelPrizes directly and the third plays the wheel's screen, but all of
// them first boot a saved record and enter a battle, since the prizes depend on the running hero
// and on the game's resource tables. The screen test sets up the last stage, lets the wheel open
// and spin by itself, then buys the remaining spins through clicks. After each stop it compares
// the slot under the pointer with the slot recorded as won, so the animation and the payment
// cannot drift apart.
class RewardWheelTest : public InBattleTest {
 protected:
  static GachaponController* wheel() { return hub()->GachaponController.Get(); }
  void WaitForTheStop() {
    game().Frames(2);
    // The two frames before the loop give a fresh click time to raise isRolling, or the loop could
    // end at once. The limit of 1200 frames turns a wheel that does not stop into a failed
    // assertion instead of a hang.
    for (int i = 0; i < 60 * 20 && wheel()->isRolling; ++i) game().Frames(1);
    ASSERT_FALSE(wheel()->isRolling);
  }
  void Click(const std::string& path) { game().Run("click UIController/GachaponController/GachaGO/" + path); }
};
}  // namespace

TEST_F(RewardWheelTest, TheSlotsComeFromTheStageCoinsAndGrowByHalfAfterEachPrize) {
  BootIn(RecordAt(6));
  Enter(6);
  hero()->hp = 500;
  RewardWheelPrizes prizes;
  // The layout is random, so seeds 1 to 49 are tried until the third item is gold. The amounts
  // below hold for that layout.
  for (uint64_t seed = 1; !prizes._3rdItemIsGold && seed < 50; ++seed) {
    Random::SetSeed(seed);
    prizes.Generate(100);
  }
  ASSERT_TRUE(prizes._3rdItemIsGold);
  // For 100 coins the gold slots hold a half, a fifth, the whole and one and a half times the
  // coins. The -1 stands at index 3, the typed slot, which the loop skips.
  const int amounts[] = {50, 20, 100, -1, 150};
  for (int i : {0, 1, 2, 4}) {
    EXPECT_EQ(prizes.Type(i), GachaItemType::gold) << i;
    EXPECT_EQ(prizes.Amount(i), amounts[i]) << i;
  }
  const GachaItemType typed = prizes.Type(3);
  EXPECT_EQ(prizes.Amount(3), RewardWheelPrizes::GetQtyByType(typed, 100));
  const int typedAmount = prizes.Amount(3);

  prizes.AfterPrize(4, 1, 500);
  EXPECT_EQ(prizes.Type(0), GachaItemType::material);
  EXPECT_EQ(prizes.Amount(0), GamePlayResource::Instance()->GachaMul.material);
  // The cast drops the fraction, so a typed amount of 5 would grow to 7, while slot 4 goes from
  // 150 to exactly 225.
  EXPECT_EQ(prizes.Amount(3), static_cast<int>(static_cast<float>(typedAmount) * 1.5f));
  EXPECT_EQ(prizes.Amount(4), 225);
  EXPECT_NE(prizes.Type(1), GachaItemType::gold) << "slot 1 takes a typed prize";
  EXPECT_NE(prizes.Type(2), GachaItemType::gold) << "slot j too";

  // A hero below three quarters of the base hit points finds a heal in slot j.
  RewardWheelPrizes hurt = prizes;
  hurt.Generate(0);
  hurt.AfterPrize(0, 1, 300);
  EXPECT_EQ(hurt.Type(hurt._3rdItemIsGold ? 2 : 4), GachaItemType::hp);
}

TEST_F(RewardWheelTest, WithEveryChanceFullAndEveryGaugeIntactTheQueueRefillsWithAttackAndSpeed) {
  BootIn(RecordAt(6));
  Enter(6);
  PlayerController* h = hero();
  h->ChanceFreeze(1.f);
  h->maxhelmetDef = h->maxshieldDef = h->maxarmorDef = 50;
  h->helmetDef(50), h->shieldDef(50), h->armorDef(50);
  const std::vector<GachaItemType> eligible = RewardWheelPrizes::EligibleTypes();
  EXPECT_EQ(std::set<GachaItemType>(eligible.begin(), eligible.end()),
            (std::set<GachaItemType>{GachaItemType::atk, GachaItemType::atsp}));
  RewardWheelPrizes prizes;
  prizes.Generate(40);
  // Nine draws are more than two eligible types can supply once each, so the queue has to refill
  // on the way and keep to the same two types.
  for (int i = 0; i < 9; ++i) {
    const GachaItemType type = prizes.NextType();
    EXPECT_TRUE(type == GachaItemType::atk || type == GachaItemType::atsp);
  }
}

TEST_F(RewardWheelTest, ThreeSpinsEachRestOnThePaidSlotThenNextStartsTheLastStage) {
  nlohmann::json record = RecordAt(1);
  record["Gem"] = 10;
  record["UserPropertyType"] = static_cast<int>(UserPropertyType::Whale);  // no interstitial in between
  BootIn(record);
  int checkpoint = 1;
  while (checkpoint < 40 && GamePlayResource::Instance()->GetTotalStageInCheckpoint(checkpoint) < 3) ++checkpoint;
  store()->CheckPoint = checkpoint;
  Enter(checkpoint);
  battle()->currentStage = battle()->maxStage - 1;
  battle()->currentIngameGold = 80;
  // Adding zero coins changes no balance but still runs the check that ends the stage, so the
  // stage and its coins must be set before this call.
  hub()->IncreaseInGameGold(0);
  game().Frames(3);
  ASSERT_TRUE(wheel()->IsOpen()) << "the last break is the reward wheel";
  EXPECT_FALSE(hub()->SlotMachineUIController->IsOpen());
  const int started = StagesStarted();

  game().Wait(0.6);  // the first spin starts by itself
  ASSERT_TRUE(wheel()->isRolling);
  EXPECT_FALSE(Shown(wheel()->BtnNextLevel)) << "no Next while the wheel turns";
  WaitForTheStop();
  EXPECT_EQ(wheel()->SlotUnderPointer(), wheel()->LastWon());

  game().Wait(4);
  ASSERT_TRUE(Shown(wheel()->BtnRollFree)) << "the second spin is free in the new mode";
  Click("Buttons/BtnRollFree");
  WaitForTheStop();
  EXPECT_EQ(wheel()->SlotUnderPointer(), wheel()->LastWon());

  game().Wait(4);
  ASSERT_TRUE(Shown(wheel()->BtnRollGem));
  EXPECT_TRUE(Shown(wheel()->BtnRollAd));
  const int gems = store()->Gem;
  Click("Buttons/BtnRollGem");
  EXPECT_EQ(store()->Gem, gems - 2) << "the new mode's price";
  WaitForTheStop();
  EXPECT_EQ(wheel()->SlotUnderPointer(), wheel()->LastWon());
  game().Wait(1);
  ASSERT_TRUE(Shown(wheel()->BtnNextLevel));
  game().Wait(4);
  EXPECT_FALSE(Shown(wheel()->BtnRollGem)) << "three spins at most";
  EXPECT_FALSE(Shown(wheel()->BtnRollFree));

  Click("BtnNextLevel");
  // This second press, right after the click, must be ignored: the count below allows one started
  // stage, not two.
  wheel()->OnBtnNextLevelClick();
  game().Wait(1);
  EXPECT_FALSE(wheel()->gameObject()->activeSelf());
  EXPECT_EQ(StagesStarted(), started + 1);
}
