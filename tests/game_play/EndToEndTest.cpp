// A player's way through the game as built, from a fresh data folder, through the real
// screens and the saved record: the first start with the controls tutorial and the first
// checkpoint won with its stars, the stage-reward ladder claimed, a lost battle with the
// revive offer and the result, a battle cut short by a crash and resumed, an item upgraded,
// dismantled and evolved on the equipment screens, chests opened in the shop and found in
// the inventory, today's reward and a daily quest claimed, and every return to the menu
// saved and found again at the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AutoPlayer.h"
#include "app/GameApp.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/sys/DateTime.h"
#include "platform/sys/Log.h"
#include "state/DataManager.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempDir.h"
#include "ui/RewardStageUIController.h"
#include "ui/RewardUIController.h"
#include "ui/TutorialUIController.h"
#include "ui/UIController.h"
#include "ui/equipment/InventoryController.h"
#include "ui/equipment/ItemInventoryPrefab.h"
#include "ui/store/DailyQuestItemPrefab.h"
#include "ui/store/DailyQuestUIController.h"
#include "ui/store/DailyRewardUIController.h"
#include "ui/store/ShopUIController.h"
#include "platform/ui/UiCommands.h"

namespace {
constexpr const char* kLadderButton = "click UIController/MainMenuUI/Bottom/btnStageReward";
constexpr const char* kClaim = "click UIController/RewardStageUIController/Window/Offer/ClaimHolder/BtnClaim";
constexpr const char* kClosePopup = "click UIController/RewardUIController/Window/BtnClose";
constexpr const char* kResultTap = "GameOverUIController/BtnTapTo";
constexpr const char* kResume = "click NoticeUIController/Window/ConfirmCancel/BtnConfirm";

GameHarness::Options InFolder(const std::string& dir, bool autoplay, std::vector<std::string> prefs = {}) {
  GameHarness::Options o;
  o.dataDir = dir;
  o.autoplay = autoplay;
  o.prefs = std::move(prefs);
  return o;
}

DataManager* store() { return DataManager::Existing(); }
bool Loaded() { return store() != nullptr && store()->IsLoaded(); }
bool MenuReady() { return Loaded() && AutoPlayer::TakesTap(AutoPlayer::kPlayButton); }
bool InBattle() {
  const GameplayController* b = GameplayController::Existing();
  return b != nullptr && b->isIngame;
}
bool Shown(const char* path) {
  const GameObject* go = UiCommands::FindByPath(path);
  return go != nullptr && go->activeInHierarchy();
}
bool TutorialShown() {
  const UIController* hub = UIController::Existing();
  return hub != nullptr && hub->TutorialUIController.Get() != nullptr &&
         hub->TutorialUIController->gameObject()->activeInHierarchy();
}
UIController* hub() { return UIController::Existing(); }

// A player who has played before: a record saved at the harness's start time, the first
// battle's controls seen.
GameHarness::Options WithRecord(const std::string& dir, nlohmann::json record) {
  record["LastOffline"] = "2026-03-10T10:00:00+00:00";
  record["FirstTime"] = false;
  if (!record.contains("LastOnlineDay")) {
    record["LastOnlineDay"] = DateTime(2026, 3, 10).DayOfYear();
    record["EarnedDailyReward"] = true;  // today's reward taken: the menu opens nothing itself
  }
  return InFolder(dir, false, {"PP_DONE_TUT=1", "PP_PLAYER_DATA=text:" + record.dump()});
}

nlohmann::json Item(const std::string& id, int category, int rarity, int iid, bool worn = false) {
  return {{"ID", id},         {"Name", id},        {"Rarity", rarity},  {"Category", category}, {"Level", 1},
          {"IID", iid},       {"Equipped", worn},  {"Removed", false},  {"New", false}};
}

// A tap where a player's finger would land: the widget must be shown, on top, take taps
// and be on the screen (the menu's columns slide in after a popup).
void Tap(GameHarness& game, const std::string& path) {
  const auto reachable = [&path] {
    Vec2 at;
    return AutoPlayer::TakesTap(path, &at) && at.x >= 0 && at.y >= 0 && at.x <= static_cast<float>(Screen::width()) &&
           at.y <= static_cast<float>(Screen::height());
  };
  ASSERT_TRUE(game.WaitUntil(reachable, 5)) << path;
  game.Run("click " + path);
}
// The reward popup a hand-out opened, closed once its button answers: it credits on its
// close. An interstitial that the close brings is watched to its end; whether one came.
bool CollectReward(GameHarness& game) {
  Tap(game, "UIController/RewardUIController/Window/BtnClose");
  game.Wait(1.5);
  if (!Shown("AdOverlay")) return false;
  EXPECT_EQ(Time::timeScale(), 0.f) << "the game stands still under the ad";
  EXPECT_TRUE(game.WaitUntil([] { return AutoPlayer::TakesTap("AdOverlay/btnClose"); }, 40));
  game.Run("click AdOverlay/btnClose");
  game.Wait(0.5);
  return true;
}

constexpr const char* kItemCards = "UIController/InventoryUI/Right/ScrollRectInventory/Viewport/Content/ItemCard";
// The path of the list card that shows the item of inventory index `iid`.
std::string CardOf(int iid) {
  const auto& cards = hub()->InventoryController->ItemInventoryPrefabs;
  for (size_t i = 0; i < cards.size(); ++i) {
    const ItemInventoryPrefab* card = cards[i].Get();
    if (card->gameObject()->activeSelf() && card->ItemInventoryInfo && card->ItemInventoryInfo->IID == iid)
      return kItemCards + std::to_string(i);
  }
  ADD_FAILURE() << "no card shows item " << iid;
  return kItemCards;
}
std::vector<int> CardsShown() {
  std::vector<int> iids;
  for (const ItemInventory* item : hub()->InventoryController->ShownCards()) iids.push_back(item->IID);
  return iids;
}
}  // namespace

TEST(EndToEndTest, AFirstStartTeachesTheControlsWinsCheckpointOneAndTheLadderPaysOnce) {
  const std::string dir = TempDir::Make("journey");
  {
    GameHarness game(InFolder(dir, true));
    ASSERT_TRUE(game.booted()) << game.bootError();
    // The very first battle opens on the controls, the game standing still behind them.
    ASSERT_TRUE(game.WaitUntil(TutorialShown, 30));
    EXPECT_EQ(Time::timeScale(), 0.f);
    // The bot closes it once its button shows, and wins the checkpoint.
    ASSERT_TRUE(game.WaitUntil([] { return !TutorialShown() && Time::timeScale() == 1.f; }, 10));
    ASSERT_TRUE(game.WaitUntil([] { return Loaded() && store()->CheckPoint == 2 && !InBattle(); }, 240));
  }
  const auto starsOf = [](int checkpoint) { return store()->ChapterStars.at(0).CheckpointStars.at(checkpoint - 1); };
  int gold = 0;
  {
    GameHarness game(InFolder(dir, false));
    ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
    EXPECT_EQ(store()->CheckPoint, 2) << "the won checkpoint was saved";
    EXPECT_GE(starsOf(1), 1) << "with its stars";
    EXPECT_EQ(starsOf(2), 0);
    EXPECT_FALSE(store()->IsIngame);
    // The ladder's first step was reached by the win and pays its coins once.
    game.Run(kLadderButton);
    game.Frames(2);
    const RewardStageUIController* ladder = UIController::Existing()->RewardStageUIController.Get();
    ASSERT_TRUE(ladder->IsOpen());
    EXPECT_GE(ladder->Stage, 0);
    EXPECT_EQ(ladder->StageClaimed, -1);
    const int coins = ladder->valueToEarn * 100;
    gold = store()->Gold;
    game.Run(kClaim);
    const RewardUIController* popup = UIController::Existing()->RewardUIController.Get();
    ASSERT_TRUE(game.WaitUntil([popup] { return popup->IsOpen(); }, 5));
    game.Frames(4);
    game.Run(kClosePopup);
    game.Wait(1.5);
    EXPECT_EQ(store()->Gold, gold + coins);
    gold = store()->Gold;
  }
  // The claim and its coins were saved on the way out.
  GameHarness game(InFolder(dir, false));
  ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
  EXPECT_EQ(store()->Gold, gold);
  ASSERT_FALSE(store()->StageClaimed.empty());
  EXPECT_EQ(store()->StageClaimed[0], 0);
  EXPECT_FALSE(TutorialShown());
}

TEST(EndToEndTest, ALostBattleOffersTheReviveThenTheResultLeadsBackToTheMenu) {
  const std::string dir = TempDir::Make("loss");
  {
    GameHarness game(InFolder(dir, false, {"PP_DONE_TUT=1"}));
    ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
    game.Run(std::string("click ") + AutoPlayer::kPlayButton);
    ASSERT_TRUE(game.WaitUntil(InBattle, 10));
    PlayerController* hero = PlayerController::Existing();
    hero->GetHurt(hero->hp + 1000, nullptr, true, false);
    ASSERT_TRUE(hero->dead);
    // 3 s after the death the offer; its countdown, untouched, declines it.
    ASSERT_TRUE(game.WaitUntil([] { return Shown("ReviveUIController"); }, 5));
    ASSERT_TRUE(game.WaitUntil([] { return AutoPlayer::TakesTap(kResultTap); }, 10));
    EXPECT_FALSE(Shown("ReviveUIController"));
    EXPECT_TRUE(Shown("GameOverUIController/Window/LoseLook"));
    game.Run(std::string("click ") + kResultTap);
    ASSERT_TRUE(game.WaitUntil(MenuReady, 10));
    EXPECT_FALSE(InBattle());
    EXPECT_EQ(store()->CheckPoint, 1);
  }
  GameHarness game(InFolder(dir, false));
  ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
  EXPECT_FALSE(store()->IsAskingToResume()) << "a lost battle is not offered again";
  EXPECT_EQ(store()->CheckPoint, 1);
}

// A child plays checkpoints 1 and 2 by itself, goes to the background in the middle of the
// second one's second stage (which saves) and dies there, as the system would end it.
TEST(EndToEndTest, ABattleCutShortByACrashIsResumedAtItsStage) {
  const std::string dir = TempDir::Make("resume");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetEchoToStderr(false);
    AppOptions options;
    options.headless = true;
    options.autoplay = true;
    options.dataDir = dir;
    options.seed = 3;
    options.startTime = "2026-03-10T10:00:00+00:00";
    options.prefs = {"PP_DONE_TUT=1"};
    GameApp app(options);
    std::string error;
    if (!app.Boot(error)) ::_exit(3);
    for (long long frame = 0; frame < 60LL * 600; ++frame) {
      app.StepFrame();
      const GameplayController* battle = GameplayController::Existing();
      if (battle != nullptr && battle->isIngame && battle->currentCheckpoint == 2 && battle->currentStage == 1 &&
          !battle->hasClearLevel) {
        app.StepFrame();
        Engine::EnterBackground();
        ::_exit(0);  // no quit handler, no save but the background's
      }
    }
    ::_exit(4);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child never reached the second stage";

  GameHarness game(InFolder(dir, false));
  ASSERT_TRUE(game.booted()) << game.bootError();
  ASSERT_TRUE(game.WaitUntil([] { return Loaded(); }, 10));
  EXPECT_TRUE(store()->IsAskingToResume());
  // The question, then the battle again at the stage it was left in.
  ASSERT_TRUE(game.WaitUntil([] { return AutoPlayer::TakesTap("NoticeUIController/Window/ConfirmCancel/BtnConfirm"); }, 20));
  game.Run(kResume);
  ASSERT_TRUE(game.WaitUntil(InBattle, 10));
  EXPECT_EQ(GameplayController::Existing()->currentCheckpoint, 2);
  EXPECT_EQ(GameplayController::Existing()->currentStage, 1);
}

TEST(EndToEndTest, AnItemUpgradedDismantledAndEvolvedOnTheEquipmentScreensIsSavedSo) {
  const std::string dir = TempDir::Make("equipment");
  nlohmann::json record;
  record["CheckPoint"] = 7;
  record["Gold"] = 5000;
  record["Materials"] = {0, 0, 0, 10};
  // A worn Common spear, three Common helmets alike and a Common shield.
  record["Inventory"] = {Item("eq22", 3, 0, 0, true), Item("eq1", 0, 0, 1), Item("eq1", 0, 0, 2),
                         Item("eq1", 0, 0, 3), Item("eq8", 1, 0, 4)};
  record["Equipped"] = {-1, -1, -1, 0};
  constexpr const char* kDetail = "UIController/ItemDetailController/Window/";
  constexpr const char* kTabs = "UIController/InventoryUI/Right/PartTabs/";
  {
    GameHarness game(WithRecord(dir, record));
    ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
    Tap(game, "UIController/MainMenuUI/Bottom/btnInventory");
    game.Wait(1);
    // The worn spear's details, from its slot on the hero: one level up for 160 coins and
    // 5 weapon pieces.
    Tap(game, "UIController/InventoryUI/Left/EquippedPart/Slots/Weapon/Card");
    game.Wait(0.5);
    Tap(game, std::string(kDetail) + "Buttons/btnUpgrade");
    EXPECT_EQ(store()->Inventory[0].Level, 2);
    EXPECT_EQ(store()->Gold, 4840);
    EXPECT_EQ(store()->Materials[3], 5);
    Tap(game, std::string(kDetail) + "btnClose");
    game.Wait(0.5);

    // The shield dismantled into its pieces, handed over by the reward popup.
    Tap(game, std::string(kTabs) + "BtnCraft");
    game.Wait(0.5);
    Tap(game, CardOf(4));
    Tap(game, "UIController/InventoryUI/Left/CraftPart/BtnConfirmCraft");
    ASSERT_TRUE(game.WaitUntil([] { return !hub()->InventoryController->IsCrafting(); }, 10));
    CollectReward(game);
    EXPECT_TRUE(store()->Inventory[4].Removed);
    EXPECT_EQ(store()->Gold, 4640);
    EXPECT_EQ(store()->Materials[1], 4);

    // The three helmets merged into one Uncommon helmet by the ceremony.
    Tap(game, std::string(kTabs) + "BtnEvol");
    game.Wait(0.5);
    for (int iid : {1, 2, 3}) {
      Tap(game, CardOf(iid));
      game.Frames(2);
    }
    Tap(game, "UIController/InventoryUI/Left/EvolvePart/BtnConfirmEvolve");
    Tap(game, "UIController/EvolveUIController/Window/BtnClose");  // shown once the ceremony is over
    game.Wait(1);
    EXPECT_EQ(store()->Inventory[1].Rarity, Rarity::Uncommon);
    EXPECT_EQ(store()->Gold, 2640);

    Tap(game, std::string(kTabs) + "BtnEquipped");
    game.Wait(0.5);
    EXPECT_EQ(CardsShown(), (std::vector<int>{1})) << "the consumed items are gone from the list";
    Tap(game, "UIController/InventoryUI/Left/btnBack");
    ASSERT_TRUE(game.WaitUntil(MenuReady, 5));
  }
  GameHarness game(InFolder(dir, false));
  ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
  const std::vector<ItemInventory>& items = store()->Inventory;
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0].Level, 2);
  EXPECT_TRUE(items[0].Equipped);
  EXPECT_EQ(store()->Equipped[3], 0) << "the upgraded spear is still worn";
  EXPECT_EQ(items[1].Rarity, Rarity::Uncommon);
  EXPECT_EQ(items[1].Level, 1);
  EXPECT_FALSE(items[1].Removed);
  for (int consumed : {2, 3, 4}) EXPECT_TRUE(items[static_cast<size_t>(consumed)].Removed) << consumed;
  EXPECT_EQ(store()->Gold, 2640);
  EXPECT_EQ(store()->Materials, (std::vector<int>{0, 4, 0, 5}));
  Tap(game, "UIController/MainMenuUI/Bottom/btnInventory");
  game.Wait(1);
  EXPECT_EQ(CardsShown(), (std::vector<int>{1}));
  EXPECT_EQ(hub()->InventoryController->Equipped[3]->ItemInventoryInfo->Level, 2) << "the spear on the hero";
}

TEST(EndToEndTest, ChestsOpenedInTheShopLandInTheInventoryAndTheRecord) {
  const std::string dir = TempDir::Make("chests");
  nlohmann::json record;
  record["CheckPoint"] = 4;
  record["Gem"] = 50;
  record["FirstTimeOpenChest"] = true;  // won by checkpoint 3
  record["Inventory"] = {Item("eq22", 3, 0, 0, true)};
  record["Equipped"] = {-1, -1, -1, 0};
  constexpr const char* kChests = "UIController/ShopUIController/Pages/Viewport/Content/Page1/Body/Silver/";
  constexpr const char* kView = "UIController/ShopUIController/OpenChestAnim/Buttons/";
  std::string freeId, boughtId;
  {
    GameHarness game(WithRecord(dir, record));
    ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
    Tap(game, "UIController/MainMenuUI/Right/btnShop");
    game.Wait(1);
    Tap(game, "UIController/ShopUIController/Tabs/HTab1/Tab1");
    game.Wait(1);
    // The first chest is free and always holds the same spear.
    Tap(game, std::string(kChests) + "BtnChestFree");
    ASSERT_EQ(store()->Inventory.size(), 2u);
    freeId = store()->Inventory[1].ID;
    EXPECT_EQ(freeId, "eq23");
    EXPECT_FALSE(store()->FirstTimeOpenChest);
    Tap(game, std::string(kView) + "BtnChestClose");
    game.Wait(1);
    // A silver chest for 20 gems.
    Tap(game, std::string(kChests) + "BtnChest1");
    EXPECT_EQ(store()->Gem, 30);
    ASSERT_EQ(store()->Inventory.size(), 3u);
    boughtId = store()->Inventory[2].ID;
    Tap(game, std::string(kView) + "BtnChestClose");
    game.Wait(1);
    Tap(game, "UIController/ShopUIController/BtnClose");
    ASSERT_TRUE(game.WaitUntil(MenuReady, 5));
    // Both are new in the equipment screen's list.
    Tap(game, "UIController/MainMenuUI/Bottom/btnInventory");
    game.Wait(1);
    const std::vector<int> shown = CardsShown();
    for (int iid : {1, 2}) {
      EXPECT_NE(std::find(shown.begin(), shown.end(), iid), shown.end()) << iid;
      EXPECT_TRUE(store()->Inventory[static_cast<size_t>(iid)].New) << iid;
    }
  }
  GameHarness game(InFolder(dir, false));
  ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
  ASSERT_EQ(store()->Inventory.size(), 3u);
  EXPECT_EQ(store()->Inventory[1].ID, freeId);
  EXPECT_EQ(store()->Inventory[2].ID, boughtId);
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(store()->Inventory[i].IID, static_cast<int>(i));
    EXPECT_FALSE(store()->Inventory[i].Removed);
  }
  EXPECT_EQ(store()->Gem, 30);
  EXPECT_FALSE(store()->FirstTimeOpenChest) << "the free chest is not offered again";
  EXPECT_GT(store()->SilverChestTime(), 0);
  Tap(game, "UIController/MainMenuUI/Bottom/btnInventory");
  game.Wait(1);
  EXPECT_EQ(CardsShown(), (std::vector<int>{1, 2})) << "the worn spear is on the hero, not in the list";
}

TEST(EndToEndTest, TodaysRewardAndDailyQuestsAreClaimedAndTheirCurrenciesSaved) {
  const std::string dir = TempDir::Make("daily");
  nlohmann::json record;
  record["CheckPoint"] = 4;
  record["Gold"] = 100;
  record["Gem"] = 30;
  // Last played yesterday: a new day with its quests, and today's reward to take.
  record["LastOnlineDay"] = DateTime(2026, 3, 9).DayOfYear();
  record["EarnedDailyReward"] = true;
  constexpr const char* kReward = "UIController/DailyRewardUIController/Window/";
  constexpr const char* kQuestButton = "UIController/MainMenuUI/Left/HBtnDailyQuest/btnDailyQuest";
  // The quest screen's row that shows today's quest `id`.
  const auto rowOf = [](const std::string& id) {
    const DailyQuestPlayerData* quest = store()->GetDailyQuest(id);
    const DailyQuestUIController* quests = hub()->DailyQuestUIController.Get();
    for (size_t i = 0; quest != nullptr && i < quests->DailyQuestItemPrefabs.size(); ++i) {
      if (quests->DailyQuestItemPrefabs[i]->QuestPlayerData() == quest)
        return "UIController/DailyQuestUIController/Window/Rows/Viewport/Content/Row" + std::to_string(i);
    }
    ADD_FAILURE() << "no row shows " << id;
    return std::string("UIController/DailyQuestUIController");
  };
  const auto stateOf = [](const std::string& id) {
    const DailyQuestPlayerData* quest = store()->GetDailyQuest(id);
    return quest != nullptr ? static_cast<int>(quest->State) : -1;
  };
  constexpr int kDone = static_cast<int>(DailyQuestState::Done), kDoing = static_cast<int>(DailyQuestState::Doing),
                kClaimed = static_cast<int>(DailyQuestState::Claimed);
  int gold = 0, gems = 0;
  {
    GameHarness game(WithRecord(dir, record));
    ASSERT_TRUE(game.booted()) << game.bootError();
    // The store's loop finds the new day a second after the menu is up; the reward's badge
    // shows and its button opens today's reward.
    ASSERT_TRUE(game.WaitUntil(MenuReady, 20));
    ASSERT_TRUE(game.WaitUntil([] { return Shown("UIController/MainMenuUI/Left/HBtnDailyReward/btnDailyReward/Badge"); }, 5));
    EXPECT_FALSE(store()->EarnedDailyReward);
    Tap(game, "UIController/MainMenuUI/Left/HBtnDailyReward/btnDailyReward");
    game.Wait(1);
    ASSERT_TRUE(hub()->DailyRewardUIController->IsOpen());
    Tap(game, std::string(kReward) + "BtnClaim");
    EXPECT_TRUE(CollectReward(game)) << "a claim's popup brings an interstitial";
    EXPECT_EQ(store()->Gold, 100 + 500) << "day one's coins";
    EXPECT_EQ(store()->_DailyRewardDayCount, 1);
    Tap(game, std::string(kReward) + "BtnClose");
    ASSERT_TRUE(game.WaitUntil(MenuReady, 10));

    // Claiming the reward was today's login quest: its row offers the claim.
    Tap(game, kQuestButton);
    game.Wait(1);
    ASSERT_EQ(stateOf("DAILY_LOGIN"), kDone) << "drawn every day, done by the claim";
    ASSERT_EQ(stateOf("OPEN_SILVER_CHEST"), kDoing) << "drawn every day";
    gems = store()->Gem;
    Tap(game, rowOf("DAILY_LOGIN") + "/BtnClaim");
    EXPECT_FALSE(CollectReward(game)) << "one interstitial a minute at most";
    EXPECT_EQ(store()->Gem, gems + 2) << "the login quest's two gems";
    EXPECT_EQ(stateOf("DAILY_LOGIN"), kClaimed);

    // The chest quest's Go leads to the shop's chest page; a silver chest for 20 gems does it.
    Tap(game, rowOf("OPEN_SILVER_CHEST") + "/BtnGo");
    game.Wait(1);
    ASSERT_TRUE(hub()->ShopUIController->IsOpen());
    EXPECT_EQ(hub()->ShopUIController->curIndex, ShopUIController::kChestPage);
    gems = store()->Gem;
    Tap(game, "UIController/ShopUIController/Pages/Viewport/Content/Page1/Body/Silver/BtnChest1");
    EXPECT_EQ(store()->Gem, gems - 20);
    EXPECT_EQ(stateOf("OPEN_SILVER_CHEST"), kDone);
    Tap(game, "UIController/ShopUIController/OpenChestAnim/Buttons/BtnChestClose");
    game.Wait(1);
    Tap(game, "UIController/ShopUIController/BtnClose");
    ASSERT_TRUE(game.WaitUntil(MenuReady, 5));
    Tap(game, kQuestButton);
    game.Wait(1);
    gems = store()->Gem;
    Tap(game, rowOf("OPEN_SILVER_CHEST") + "/BtnClaim");
    CollectReward(game);
    EXPECT_EQ(store()->Gem, gems + 2);
    EXPECT_EQ(stateOf("OPEN_SILVER_CHEST"), kClaimed);
    Tap(game, "UIController/DailyQuestUIController/Window/BtnClose");
    ASSERT_TRUE(game.WaitUntil(MenuReady, 5));
    gold = store()->Gold;
    gems = store()->Gem;
  }
  GameHarness game(InFolder(dir, false));
  ASSERT_TRUE(game.WaitUntil(MenuReady, 20)) << "today's reward is not offered again";
  EXPECT_EQ(store()->Gold, gold);
  EXPECT_EQ(store()->Gem, gems);
  EXPECT_EQ(gems, 30 + 2 - 20 + 2);
  EXPECT_TRUE(store()->EarnedDailyReward);
  EXPECT_EQ(store()->_DailyRewardDayCount, 1);
  EXPECT_EQ(stateOf("DAILY_LOGIN"), kClaimed);
  EXPECT_EQ(stateOf("OPEN_SILVER_CHEST"), kClaimed);
  EXPECT_EQ(store()->PiggyBankData.GemCollected + store()->PiggyBankData.GemCollectedInGame, 80)
      << "each claim puts 40 gems aside for the piggy bank";
  EXPECT_EQ(store()->Inventory.size(), 1u) << "the silver chest's item";
}
