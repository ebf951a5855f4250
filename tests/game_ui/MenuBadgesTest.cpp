// The menu's live signals: each badge lit exactly when its rule holds, the shop's bubble and
// its skins, the lucky wheel's state and countdown, the daily market's and the boost offer's
// countdowns, and the piggy display: its resting looks, the count-up of the gems put aside,
// and the 48-hour countdown that empties the bank when it is read at 0.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Text.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/CountdownText.h"

namespace {
class BadgesTest : public MenuTest {
 protected:
  static nlohmann::json Player(int checkpoint) {
    nlohmann::json record = Record();
    record["CheckPoint"] = checkpoint;
    record["FirstTime"] = false;
    return record;
  }
  static nlohmann::json Item(const char* id, int category, int iid, bool isNew, bool removed = false) {
    return {{"ID", id}, {"Name", id},      {"Rarity", 0},      {"Category", category}, {"Level", 1},
            {"IID", iid}, {"New", isNew}, {"Removed", removed}};
  }
  static bool Badge(const Ref<UIButton>& button) { return button->Notification->activeSelf(); }
  static std::string BadgeText(const Ref<UIButton>& button) { return button->TxtNoti->text(); }
  // The skin the shop's bubble shows, "" when none.
  static std::string BubbleSkin() {
    for (const char* skin : {"pack7day", "gold", "silver"})
      if (hub()->AnimTooltipShop->transform()->Find(std::string("Skins/") + skin)->gameObject()->activeSelf()) return skin;
    return "";
  }
  static std::string PigText(int balance) { return Constants::FormatNum(balance) + "<color=#fff>/1000</color>"; }
  static PiggyBankData& bank() { return store()->PiggyBankData; }
};
}  // namespace

TEST_F(BadgesTest, TheInventoryBadgeCountsUpgradesEvolvesAndNewItemsAndTheShopDotAFreeChest) {
  nlohmann::json record = Player(4);
  // Helmet, shield and armour worn with pieces for an upgrade; the weapon without; two new
  // items in the bag, and a dismantled one that still carries its mark.
  record["Inventory"] = {Item("eq1", 0, 0, false), Item("eq8", 1, 1, false), Item("eq15", 2, 2, false),
                         Item("eq22", 3, 3, false), Item("eq2", 0, 4, true),   Item("eq9", 1, 5, true),
                         Item("eq16", 2, 6, true, true)};
  record["Equipped"] = {0, 1, 2, 3};
  record["Materials"] = {10, 10, 10, 0};
  Boot(record, {"PP_SILVER_CHEST_TIME=500", "PP_GOLDEN_CHEST_TIME=500"});
  EXPECT_TRUE(Badge(hub()->btnInventory));
  EXPECT_EQ(BadgeText(hub()->btnInventory), "5") << "3 upgrades and 2 new items; a removed item counts for nothing";
  EXPECT_FALSE(Badge(hub()->btnShop)) << "no chest is free";

  store()->ClearNewItem();  // clears the marks and refreshes the badges
  EXPECT_EQ(BadgeText(hub()->btnInventory), "3");
  store()->Materials = {0, 0, 0, 0};
  hub()->CheckNoti();
  EXPECT_FALSE(Badge(hub()->btnInventory)) << "nothing to do: no badge";

  // The shop's dot: either chest free, at 0 or below.
  struct Case {
    int silver, golden;
    bool dot;
  };
  for (const Case& c : {Case{0, 10, true}, Case{10, 0, true}, Case{-3, -3, true}, Case{1, 1, false}}) {
    store()->SilverChestTime(c.silver);
    store()->GoldenChestTime(c.golden);
    hub()->CheckNoti();
    EXPECT_EQ(Badge(hub()->btnShop), c.dot) << c.silver << " " << c.golden;
  }
}

TEST_F(BadgesTest, TheDailyQuestBadgeCountsTheFinishedQuestsNotClaimed) {
  Boot(Player(4));
  ASSERT_GE(store()->DailyQuests.size(), 3u);
  for (auto& quest : store()->DailyQuests) quest.State = DailyQuestState::Doing;
  hub()->CheckNotiDailyQuest();
  EXPECT_FALSE(Badge(hub()->btnDailyQuest));
  store()->DailyQuests[0].State = DailyQuestState::Done;
  store()->DailyQuests[1].State = DailyQuestState::Claimed;
  store()->DailyQuests[2].State = DailyQuestState::Done;
  hub()->CheckNotiDailyQuest();
  EXPECT_TRUE(Badge(hub()->btnDailyQuest));
  EXPECT_EQ(BadgeText(hub()->btnDailyQuest), "2");
}

TEST_F(BadgesTest, TheShopsBubbleWearsTheSkinOfWhatIsWaiting) {
  Boot(Player(4), {"PP_SILVER_CHEST_TIME=500", "PP_GOLDEN_CHEST_TIME=500"});
  EXPECT_FALSE(hub()->IsShopTooltipShown());
  struct Case {
    bool pass;
    int unclaimed, golden, silver;
    bool firstChest;
    const char* skin;
  };
  const Case cases[] = {
      {true, 1, 0, 0, false, "pack7day"},  // a pass day waiting wins over both chests
      {true, 0, 0, 0, false, "gold"},      // a bought pass with nothing to claim does not
      {false, 3, 0, 0, false, "gold"},     // the golden chest over the silver
      {false, 0, 50, 0, false, "silver"},
      {false, 0, 50, 50, true, "silver"},  // the first chest is free
  };
  for (const Case& c : cases) {
    store()->Gem7DayBuy = c.pass;
    store()->Gem7DayNotClaimCount = c.unclaimed;
    store()->GoldenChestTime(c.golden);
    store()->SilverChestTime(c.silver);
    store()->FirstTimeOpenChest = c.firstChest;
    hub()->CheckTooltipShop();
    EXPECT_TRUE(hub()->IsShopTooltipShown()) << c.skin;
    EXPECT_EQ(BubbleSkin(), c.skin);
    EXPECT_EQ(hub()->AnimTooltipShop->currentStateName(), "start");
  }
  game().Wait(0.6);
  EXPECT_EQ(hub()->AnimTooltipShop->currentStateName(), "idle");
  // Nothing waiting: the bubble plays "end" and goes.
  store()->FirstTimeOpenChest = false;
  hub()->CheckTooltipShop();
  EXPECT_EQ(hub()->AnimTooltipShop->currentStateName(), "end");
  game().Wait(0.3);
  EXPECT_FALSE(hub()->IsShopTooltipShown());
}

TEST_F(BadgesTest, TheLuckyWheelShowsItsFreeSpinsOrCountsDownToTheNext) {
  nlohmann::json record = Player(6);
  record["FreeLuckySpinCount"] = 2;
  Boot(record);
  ASSERT_TRUE(Shown(hub()->HBtnLuckySpin));
  EXPECT_EQ(hub()->TxtLuckySpinTime->text(), "FREE X2");
  EXPECT_EQ(hub()->AnimBtnLuckySpin->currentStateName(), "idle_free");
  const Color green = hub()->TxtLuckySpinTime->color;

  store()->FreeLuckySpinCount = 0;
  store()->LuckySpinTime = 65;
  hub()->CheckLuckySpin();
  game().Frames(1);
  EXPECT_EQ(hub()->TxtLuckySpinTime->text(), "1m 5s");
  EXPECT_EQ(hub()->TxtLuckySpinTime->color, Color::White());
  EXPECT_EQ(hub()->AnimBtnLuckySpin->currentStateName(), "idle");
  hub()->CheckLuckySpin();  // asked again while it counts: one countdown goes on
  game().Wait(2);
  const std::string shown = hub()->TxtLuckySpinTime->text();
  EXPECT_TRUE(shown == CountdownText::Short(store()->LuckySpinTime) ||
              shown == CountdownText::Short(store()->LuckySpinTime + 1))
      << shown;
  // The countdown ends in the free spin.
  store()->LuckySpinTime = 2;
  game().Wait(4);
  EXPECT_EQ(hub()->TxtLuckySpinTime->text(), "FREE SPIN");
  EXPECT_EQ(hub()->TxtLuckySpinTime->color, green);
  EXPECT_EQ(hub()->AnimBtnLuckySpin->currentStateName(), "idle_free");
}

TEST_F(BadgesTest, TheMarketCountsToMidnightAndTheBoostOfferDownInTheShortForm) {
  nlohmann::json record = Player(7);
  record["ShowStarterPack"] = true;
  record["StarterPackTime"] = 90061;
  Boot(record);
  ASSERT_TRUE(hub()->btnBlackMarket->transform()->parent()->gameObject()->activeSelf());
  const std::string market = hub()->TxtBlackMarketTime->text();
  EXPECT_EQ(market, CountdownText::Clock(static_cast<int>(hub()->timeleft)));
  EXPECT_NEAR(hub()->timeleft, CountdownText::SecondsToMidnight(), 1);
  EXPECT_EQ(hub()->TxtTimeStarterPack->text(), "1d 1h");
  store()->StarterPackTime = 3661;
  game().Wait(1.05);
  EXPECT_EQ(hub()->TxtTimeStarterPack->text(), "1h 1m");
  store()->StarterPackTime = 59;
  game().Wait(1.05);
  const std::string boost = hub()->TxtTimeStarterPack->text();
  EXPECT_TRUE(boost == "59s" || boost == "58s") << boost;
}

// ---------------------------------------------------------------- the piggy display

TEST_F(BadgesTest, ThePigRestsByItsBalance) {
  nlohmann::json record = Player(4);
  record["PiggyBankData"] = {{"GemCollected", 250}, {"TimeToRestart", -1}, {"GemCollectedInGame", 0}};
  Boot(record);
  EXPECT_EQ(hub()->TxtPigGemCollected->text(), PigText(250));
  EXPECT_FALSE(hub()->PigTimeLeftZone->activeSelf()) << "no countdown below 600";
  const std::pair<int, const char*> looks[] = {{599, "idle_off"}, {600, "idle_on200"}, {999, "idle_on200"},
                                                {1000, "idle_on300"}, {1250, "idle_on300"}};
  for (const auto& [balance, look] : looks) {
    bank() = {balance, 5000, 0};
    hub()->CheckPigData(false);
    EXPECT_EQ(hub()->PigSkeleton->currentStateName(), look) << balance;
    EXPECT_EQ(hub()->TxtPigGemCollected->text(), PigText(balance));
  }
}

TEST_F(BadgesTest, GemsPutAsideAreCountedIntoTheBankOneAFrameAfterAPause) {
  nlohmann::json record = Player(4);
  record["PiggyBankData"] = {{"GemCollected", 580}, {"TimeToRestart", -1}, {"GemCollectedInGame", 0}};
  Boot(record);
  bank().GemCollectedInGame = 30;
  hub()->CheckPigData(false);
  EXPECT_EQ(bank().GemCollected, 610) << "the record holds them at once: a reload loses none";
  EXPECT_EQ(bank().GemCollectedInGame, 0) << "taken as the count-up starts";
  EXPECT_EQ(bank().TimeToRestart, -1) << "the countdown looks at the balance before the count-up";
  EXPECT_EQ(hub()->TxtPigGemCollected->text(), PigText(580));
  EXPECT_FALSE(hub()->PigCollectEffect->activeSelf());

  // A second check close behind finds nothing left to count; the record's 610 is enough to
  // start the 48-hour countdown.
  game().Wait(0.5);
  hub()->CheckPigData(false);
  EXPECT_EQ(bank().GemCollected, 610);
  EXPECT_EQ(bank().TimeToRestart, 172800);
  EXPECT_TRUE(hub()->PigTimeLeftZone->activeSelf());
  game().Wait(0.75);
  EXPECT_EQ(hub()->PigShownBalance(), 580) << "the count waits 1.3 s";
  for (int i = 0; i < 90 && hub()->PigShownBalance() == 580; ++i) game().Frames(1);
  const int first = hub()->PigShownBalance();
  EXPECT_EQ(first, 581);
  game().Frames(3);
  EXPECT_EQ(hub()->PigShownBalance(), 584) << "one gem a frame";
  EXPECT_EQ(hub()->TxtPigGemCollected->text(), PigText(584));
  game().Frames(26);
  EXPECT_EQ(hub()->PigShownBalance(), 610);
  game().Frames(1);
  EXPECT_EQ(hub()->PigSkeleton->currentStateName(), "collect");
  EXPECT_TRUE(hub()->PigCollectEffect->activeSelf());
  game().Frames(30);
  EXPECT_EQ(hub()->PigShownBalance(), 610) << "counted once, not twice";
  EXPECT_EQ(hub()->TxtPigGemCollected->text(), PigText(610));
  game().Wait(0.6);
  EXPECT_EQ(hub()->PigSkeleton->currentStateName(), "idle_on200") << "back to resting once collected";
  EXPECT_FALSE(hub()->PigCollectEffect->activeSelf());
  EXPECT_EQ(hub()->TxtPigTimeLeft->text(), "1d 23h") << "172800 less the seconds since";
}

TEST_F(BadgesTest, AFullBankStopsTheCountAtTheTop) {
  nlohmann::json record = Player(4);
  record["PiggyBankData"] = {{"GemCollected", 999}, {"TimeToRestart", -1}, {"GemCollectedInGame", 5}};
  Boot(record);  // the record's load counts them in
  EXPECT_EQ(bank().GemCollected, 1000);
  EXPECT_EQ(bank().GemCollectedInGame, 0);
  EXPECT_GT(bank().TimeToRestart, 172700) << "999 was already enough to start the countdown";
  EXPECT_TRUE(hub()->PigTimeLeftZone->activeSelf());
  EXPECT_EQ(hub()->PigShownBalance(), 1000);
  EXPECT_EQ(hub()->PigSkeleton->currentStateName(), "idle_on300") << "collected long ago and resting";

  // While resuming a battle nothing is counted.
  bank().GemCollectedInGame = 40;
  hub()->CheckPigData(true);
  game().Wait(2);
  EXPECT_EQ(bank().GemCollectedInGame, 40);
  EXPECT_EQ(hub()->PigSkeleton->currentStateName(), "idle_on300");
}

TEST_F(BadgesTest, TheCountdownEmptiesTheBankWhenItReadsZeroAfterTimeAway) {
  nlohmann::json record = Player(4);
  record["PiggyBankData"] = {{"GemCollected", 800}, {"TimeToRestart", 5000}, {"GemCollectedInGame", 0}};
  Boot(record);
  ASSERT_TRUE(hub()->PigTimeLeftZone->activeSelf());
  // Away exactly as long as the countdown had left: it stands at 0 when the game comes back.
  game().Run("background");
  const int left = bank().TimeToRestart;
  game().Run("wait " + std::to_string(left));
  game().Run("foreground");
  EXPECT_EQ(bank().TimeToRestart, 0);
  EXPECT_EQ(bank().GemCollected, 800);
  game().Wait(1);
  EXPECT_EQ(bank().GemCollected, 0) << "the display read 0 and emptied the bank";
  EXPECT_EQ(bank().TimeToRestart, -1);
  EXPECT_EQ(hub()->TxtPigGemCollected->text(), PigText(0));
  EXPECT_FALSE(hub()->PigTimeLeftZone->activeSelf());
  EXPECT_EQ(hub()->PigSkeleton->currentStateName(), "idle_off");
}

TEST_F(BadgesTest, ACountdownThatRanOutUnseenKeepsTheGems) {
  // Away far longer than the countdown: it stopped at -1, and the load's check starts a new
  // 48 hours with the gems kept.
  nlohmann::json record = Player(4);
  record["LastOffline"] = "2026-03-10T08:00:00+00:00";
  record["PiggyBankData"] = {{"GemCollected", 800}, {"TimeToRestart", 50}, {"GemCollectedInGame", 0}};
  Boot(record);
  EXPECT_EQ(bank().GemCollected, 800);
  EXPECT_GT(bank().TimeToRestart, 172700);

  // Read at -1 (gone from 1 past 0 between two readings): nothing is emptied.
  bank().TimeToRestart = -1;
  game().Wait(1.1);
  EXPECT_EQ(hub()->TxtPigTimeLeft->text(), "-1s");
  EXPECT_EQ(bank().GemCollected, 800);
}
