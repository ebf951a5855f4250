// The slot machine between two stages, played through the game: it opens once a stage's
// coins have counted up, its reels stop on bonuses drawn by the hero's state, a tap takes
// one, a re-spin (free, for gems or for a video) leads to the second, and closing starts the
// next stage exactly once.
#include <set>

#include "platform/core/GameObject.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "platform/sys/Random.h"
#include "platform/ui/Text.h"
#include "tests/game_ui/InBattleFixture.h"
#include "ui/battle/SMButton.h"
#include "ui/battle/SlotMachine.h"
#include "ui/battle/SlotMachineUIController.h"

namespace {
// Drives the slot machine through clicks on its real objects. The helpers look up the machine and
// its reels on each call, and the waits are counted in frames with an upper limit, so a reel that
// never stops fails the test instead of hanging it.
class SlotMachineTest : public InBattleTest {
 protected:
  static SlotMachineUIController* machine() { return hub()->SlotMachineUIController.Get(); }
  static SlotMachine* Reel(int i) { return machine()->SlotMachines[static_cast<size_t>(i)].Get(); }
  static bool ButtonShown(const Ref<UIButton>& button) { return Shown(button); }

  // Into a checkpoint of several stages at frontier `checkpoint`, its first stage cleared.
  void OpenAfterFirstStage(nlohmann::json record, int checkpoint) {
    // The record is booted first, because CheckpointWithStages and the store are used on the
    // running game.
    BootIn(record);
    const int at = CheckpointWithStages(checkpoint);
    // Raises the frontier to the checkpoint found when that lies further on, and never lowers it.
    store()->CheckPoint = std::max(store()->CheckPoint, at);
    Enter(at);
    battle()->currentStage = 1;
    // Adds no gold, but still starts the coin count-up that opens the machine when it ends. The
    // three frames after it give the opening time to happen.
    hub()->IncreaseInGameGold(0);
    game().Frames(3);
    ASSERT_TRUE(machine()->IsOpen());
    WaitForTheReels();
  }
  // Returns at once when the reels already stand still, and gives up after 600 frames.
  void WaitForTheReels() {
    for (int i = 0; i < 60 * 10 && !AllStopped(); ++i) game().Frames(1);
    ASSERT_TRUE(AllStopped());
  }
  static bool AllStopped() {
    for (int i = 0; i < 3; ++i)
      if (!Reel(i)->IsStopped()) return false;
    return true;
  }
  // A tap on reel i's winning cell.
  void Take(int reel) {
    // The cell is named by its index, read at the time of the call, so the helper also works after
    // a re-spin. With reel 0 stopped on index 2 the path ends in Reel0/Window/ItemHolder/2. The
    // reels must have stopped before it is called.
    game().Run("click UIController/SlotMachineUIController/Window/Reels/Reel" + std::to_string(reel) +
               "/Window/ItemHolder/" + std::to_string(Reel(reel)->choosenIndex));
  }
  void Click(const std::string& path) { game().Run("click UIController/SlotMachineUIController/Window/" + path); }
  void WaitForTheAdToEnd() {
    // Waits up to 1800 frames for the ad to go, then a further 1.5 s for what follows its end.
    for (int i = 0; i < 60 * 30 && Services::Get().Ads().IsShowing(); ++i) game().Frames(1);
    game().Wait(1.5);
  }
};
}  // namespace

TEST_F(SlotMachineTest, TwoBonusesAroundAFreeRespinThenTheNextStageStartsOnce) {
  OpenAfterFirstStage(RecordAt(1), 1);
  // Read once the machine is open, so the stage started by entering the battle is already counted
  // and any rise comes from the closing.
  const int started = StagesStarted();
  EXPECT_FALSE(Shown(hub()->ManaSkillZone));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Reel(i)->TxtName->text(), Reel(i)->Winner()->Name) << i;

  Take(0);
  // ChooseCount is 1 after both taps: the first pick shuts out the other reels until a re-spin.
  Take(1);  // a second tap before the offer does nothing
  game().Wait(1.2);
  EXPECT_EQ(machine()->ChooseCount, 1);
  EXPECT_TRUE(ButtonShown(machine()->BtnSpinFree)) << "free in the first checkpoints";
  EXPECT_FALSE(ButtonShown(machine()->BtnSpinGem));
  EXPECT_FALSE(ButtonShown(machine()->BtnNext)) << "Next waits 3 s";
  EXPECT_TRUE(Shown(machine()->TextDes));
  // Next is still hidden 1.2 s after the pick and shown after 4.3 s in all, which covers its 3 s
  // delay.
  game().Wait(3.1);
  EXPECT_TRUE(ButtonShown(machine()->BtnNext));

  Click("Offer/HBtnSpinFree/BtnSpinFree");
  game().Frames(2);
  EXPECT_FALSE(ButtonShown(machine()->BtnNext));
  EXPECT_FALSE(ButtonShown(machine()->BtnSpinFree));
  WaitForTheReels();
  // The second bonus closes the machine by itself. Next is not pressed, yet the object is inactive
  // and one more stage has started after 2.5 s.
  Take(2);
  game().Wait(2.5);
  EXPECT_FALSE(machine()->gameObject()->activeSelf());
  EXPECT_EQ(StagesStarted(), started + 1);
  // The mana skill zone was hidden while the machine was open. Whether it comes back depends on
  // the frontier, which OpenAfterFirstStage may have raised, so the expected value is worked out
  // from the store.
  EXPECT_EQ(store()->CheckPoint > 5, Shown(hub()->ManaSkillZone));
}

TEST_F(SlotMachineTest, NextPressedTwiceStartsTheNextStageOnce) {
  OpenAfterFirstStage(RecordAt(1), 1);
  const int started = StagesStarted();
  Take(0);
  game().Wait(4.5);
  ASSERT_TRUE(ButtonShown(machine()->BtnNext));
  Click("HBtnNext/BtnNext");
  EXPECT_TRUE(machine()->BtnNext->IsSuspended()) << "the first close suspends Next";
  EXPECT_TRUE(machine()->BtnSpinFree->IsSuspended());
  // Calls the handler directly, past the suspended button, so the second close has to be stopped
  // in the code behind the button as well. Without that two stages would start.
  machine()->OnNext();
  game().Wait(1);
  EXPECT_EQ(StagesStarted(), started + 1);
}

TEST_F(SlotMachineTest, ARespinForGemsTakesThePriceOrOpensTheGemPacksWhenShort) {
  struct Case {
    UserPropertyType segment;
    int gems, price;
    bool respun;
  };
  // With 12 gems the price of 5 leaves 7 and the reels spin again. With 4 gems nothing is taken,
  // the button stays and usedGem remains false. Each row boots its own record, so the first
  // purchase can't affect the second row.
  const Case cases[] = {{UserPropertyType::Whale, 12, 5, true}, {UserPropertyType::Whale, 4, 5, false}};
  for (const Case& c : cases) {
    nlohmann::json record = RecordAt(7);
    record["Gem"] = c.gems;
    record["UserPropertyType"] = static_cast<int>(c.segment);
    OpenAfterFirstStage(record, 7);
    Take(0);
    game().Wait(1.2);
    ASSERT_TRUE(ButtonShown(machine()->BtnSpinGem)) << "a Whale re-spins for gems only";
    EXPECT_FALSE(ButtonShown(machine()->BtnSpinVideo));
    EXPECT_EQ(machine()->TxtGemCost->text(), std::to_string(c.price));
    Click("Offer/HBtnSpinGem/BtnSpinGem");
    game().Frames(2);
    EXPECT_EQ(store()->Gem, c.respun ? c.gems - c.price : c.gems);
    EXPECT_EQ(ButtonShown(machine()->BtnSpinGem), !c.respun) << "short: the offer stays";
    EXPECT_EQ(machine()->usedGem, c.respun);
  }
}

TEST_F(SlotMachineTest, AWatchedVideoRespinsAndTheSkipCounterRunsOneTwoZero) {
  nlohmann::json record = RecordAt(7);
  record["UserPropertyType"] = static_cast<int>(UserPropertyType::Dolphin);
  OpenAfterFirstStage(record, 7);
  // The segment alone doesn't decide the offer, the skip counter does too, so the test makes sure
  // that it starts from 0.
  ASSERT_EQ(store()->skipSMCount(), 0);
  Take(0);
  game().Wait(1.2);
  ASSERT_TRUE(ButtonShown(machine()->BtnSpinVideo)) << "a Dolphin who skipped none sees video and gems";
  EXPECT_TRUE(ButtonShown(machine()->BtnSpinGem2));
  Click("Offer/HBtnSpinVideo/BtnSpinVideo");
  WaitForTheAdToEnd();
  EXPECT_EQ(store()->skipSMCount(), 1);
  EXPECT_FALSE(ButtonShown(machine()->BtnSpinVideo)) << "re-spun";
  WaitForTheReels();
  // Closes without taking a second bonus. The counter went from 0 to 1 with the video, and this
  // closing takes it to 2.
  machine()->OnNext();
  game().Wait(1);
  EXPECT_EQ(store()->skipSMCount(), 2) << "raised again by the closing";
}

TEST_F(SlotMachineTest, TheReelsAreDrawnFromWhatTheHeroCanUse) {
  BootIn(RecordAt(5));
  Enter(5);
  PlayerController* h = hero();
  // A fixed seed makes the draws the same on each run, so the counts compared below don't fail by
  // chance.
  Random::SetSeed(7);
  // Draws n times and checks each result for three different categories before handing it to the
  // caller's own check. Putting the three into a set shows a duplicate, as the set would then be
  // smaller than 3.
  const auto drawMany = [](int n, const std::function<void(const std::vector<SMItemCategory>&)>& check) {
    for (int i = 0; i < n; ++i) {
      const std::vector<SMItemCategory> drawn = SlotMachineUIController::DrawCategories();
      ASSERT_EQ(drawn.size(), 3u);
      ASSERT_EQ(std::set<SMItemCategory>(drawn.begin(), drawn.end()).size(), 3u);
      check(drawn);
    }
  };
  const auto has = [](const std::vector<SMItemCategory>& d, SMItemCategory c) {
    return std::find(d.begin(), d.end(), c) != d.end();
  };
  // Chances summing to exactly 1: no Skill reel.
  h->ChanceFreeze(0.5f);
  h->ChanceBounce(0.5f);
  drawMany(200, [&](const auto& d) { EXPECT_FALSE(has(d, SMItemCategory::Skill)); });
  // Both chances go back to 0, so the later draws are not made with the Skill reel ruled out.
  h->ChanceFreeze(0.f);
  h->ChanceBounce(0.f);

  // Every gauge full with a maximum: no Refill reel.
  h->maxhelmetDef = h->maxshieldDef = h->maxarmorDef = 100;
  h->helmetDef(100), h->shieldDef(100), h->armorDef(100);
  drawMany(200, [&](const auto& d) { EXPECT_FALSE(has(d, SMItemCategory::Refill)); });
  // The shield and armor are still full, so one gauge without a maximum is enough to bring Refill
  // back. WinnableValues then gives index 0 alone, the helmet cell.
  h->maxhelmetDef = 0;  // no helmet: Refill can come, and its Helmet cell can win
  int refills = 0;
  drawMany(200, [&](const auto& d) { refills += has(d, SMItemCategory::Refill); });
  EXPECT_GT(refills, 0);
  EXPECT_EQ(SlotMachine::WinnableValues(SMItemCategory::Refill), (std::vector<int>{0}));

  // Below half the hit points, Stamina is the third reel in about three draws of ten, and
  // can be drawn otherwise too.
  h->maxhp = 500;
  // 200 of 500 is 40 percent, below the half at which Stamina is favoured.
  h->hp = 200;
  int third = 0;
  drawMany(1000, [&](const auto& d) { third += d[2] == SMItemCategory::Stamina; });
  // The lower bound is the favoured share alone, three tenths of 1000. The upper bound leaves room
  // for ordinary draws that also put Stamina third.
  EXPECT_GT(third, 300);
  EXPECT_LT(third, 480);

  // What each reel may stop on.
  battle()->currentCheckpoint = 5;
  EXPECT_EQ(SlotMachine::WinnableValues(SMItemCategory::Skill), (std::vector<int>{0, 1}));
  battle()->currentCheckpoint = 6;
  EXPECT_EQ(SlotMachine::WinnableValues(SMItemCategory::Skill), (std::vector<int>{0, 1, 2, 3}));
  battle()->currentCheckpoint = 11;
  EXPECT_EQ(SlotMachine::WinnableValues(SMItemCategory::Skill).size(), 6u);
  // With hp equal to maxhp the cells 0 and 1 drop out, and cell 2, the damage reduction, is left.
  h->hp = 500;
  EXPECT_EQ(SlotMachine::WinnableValues(SMItemCategory::Stamina), (std::vector<int>{2})) << "no heals at full hp";
}

TEST(SlotMachineCells, NamesAndAmountTextsFollowTheirCategory) {
  struct Case {
    SMItemCategory category;
    int index;
    float qty;
    const char* name;
    const char* amount;
  };
  // The spacing and signs differ by category and are part of the check: Skill has a space and a
  // percent sign, Power a space alone, Stamina no space, and its cell 2 a minus. Refill shows
  // nothing, and Reward drops the fraction, so 1.25 gems read x1.
  const Case cases[] = {
      {SMItemCategory::Skill, 1, 20.f, "Bounce Shot", "+ 20%"},
      {SMItemCategory::Stamina, 0, 30.f, "Heal HP", "+30%"},
      {SMItemCategory::Stamina, 1, 2.5f, "Increase Max HP", "+2.5%"},
      {SMItemCategory::Stamina, 2, 0.3f, "Damage Reduction", "-0.3%"},
      {SMItemCategory::Refill, 0, 0.f, "Refill Helmet", ""},
      {SMItemCategory::Power, 0, 20.f, "Attack Speed", "+ 20"},
      {SMItemCategory::Power, 1, 10.f, "Attack Boost", "+ 10"},
      {SMItemCategory::IncreaseReward, 1, 20.f, "Material Drop", "+ 20%"},
      {SMItemCategory::Reward, 0, 125.f, "Gold", "x125"},
      {SMItemCategory::Reward, 1, 1.25f, "Gem", "x1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SMButton::NameOf(c.category, c.index), c.name);
    EXPECT_EQ(SMButton::AmountTextOf(c.category, c.index, c.qty), c.amount) << c.name;
  }
}
