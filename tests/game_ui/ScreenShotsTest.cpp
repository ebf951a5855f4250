// Every screen of the currency dialogs and of the battle's end, reached the way a player
// reaches it, shot at the three screen shapes players have (16:9, a tall phone, a 4:3
// tablet): the ad and the payment sheet in play too. Each shot is checked for its size and
// for the dimmed screen around the popup; the pictures stay in the build's scratch folder
// (STICK_TEST_TMP/screens) to be looked at.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/sys/DateTime.h"
#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "platform/services/AdNetworks.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/Services.h"
#include "state/DataManager.h"
#include "tests/support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/battle/GameOverUIController.h"
#include "ui/battle/ReviveUIController.h"
#include "platform/ui/ScrollRect.h"
#include "ui/store/BlackMarketUIController.h"
#include "ui/store/BuyGemUIController.h"
#include "ui/store/DailyQuestUIController.h"
#include "ui/store/DailyRewardUIController.h"
#include "ui/store/UseGemUIController.h"

namespace {
struct Size {
  int width, height;
};

class ScreenShots : public ::testing::TestWithParam<Size> {
 protected:
  void SetUp() override {
    const char* base = std::getenv("STICK_TEST_TMP");
    dir_ = std::filesystem::path(base != nullptr && *base != '\0' ? base : "/tmp") / "screens";
    std::filesystem::create_directories(dir_);
    nlohmann::json record;
    record["LastOffline"] = "2026-03-10T10:00:00+00:00";
    record["CheckPoint"] = 4;
    record["Gem"] = 12;
    record["Gold"] = 1500;
    // Today's reward claimed: no daily reward over the menu.
    record["EarnedDailyReward"] = true;
    record["LastOnlineDay"] = DateTime(2026, 3, 10).DayOfYear();
    GameHarness::Options o;
    o.width = GetParam().width;
    o.height = GetParam().height;
    o.prefs = {"PP_DONE_TUT=1", "PP_PLAYER_DATA=text:" + record.dump()};
    game_ = std::make_unique<GameHarness>(o);
    ASSERT_TRUE(game_->booted()) << game_->bootError();
    game_->Wait(7);
    ASSERT_TRUE(UIController::Instance()->IsMenuBuilt());
  }

  // Shoots the next frame as NAME-WxH.png; checks its size and, for a popup over a dimmed
  // screen, that the corner is darker than in `plain` (a shot without it).
  std::string Shoot(const std::string& name, const std::string& plain = "") {
    const std::string path =
        (dir_ / (name + "-" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + ".png")).string();
    std::filesystem::remove(path);
    game_->Run("screenshot " + path);
    SDL_Surface* shot = IMG_Load(path.c_str());
    EXPECT_NE(shot, nullptr) << path;
    if (shot == nullptr) return path;
    EXPECT_EQ(shot->w, GetParam().width);
    EXPECT_EQ(shot->h, GetParam().height);
    if (!plain.empty()) {
      SDL_Surface* before = IMG_Load(plain.c_str());
      EXPECT_NE(before, nullptr);
      if (before != nullptr) {
        EXPECT_LT(Brightness(shot, 4, shot->h / 2), Brightness(before, 4, before->h / 2)) << name << ": dimmed around";
        SDL_FreeSurface(before);
      }
    }
    SDL_FreeSurface(shot);
    return path;
  }

  static int Brightness(SDL_Surface* s, int x, int y) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* p = static_cast<const Uint8*>(rgb->pixels) + y * rgb->pitch + x * 4;
    const int sum = p[0] + p[1] + p[2];
    SDL_FreeSurface(rgb);
    return sum;
  }

  void WaitOpened() { game_->Wait(0.5); }
  static UIController* hub() { return UIController::Instance(); }
  static bool AdShowing() { return Services::Get().Ads().IsShowing(); }

  std::filesystem::path dir_;
  std::unique_ptr<GameHarness> game_;
};
}  // namespace

TEST_P(ScreenShots, EveryDialogAndBattleScreenInPlay) {
  GameHarness& game = *game_;
  const std::string menu = Shoot("menu");

  // The currency dialogs over the menu.
  game.Run("click UIController/CurrencyUIController/Bar/Stamina/BtnAddStamina");
  WaitOpened();
  Shoot("buy_stamina", menu);
  game.Run("click UIController/BuyStaminaUIController/Window/Gems/BtnBuy");  // 12 gems: too few
  WaitOpened();
  Shoot("buy_gem", menu);
  game.Run("click UIController/BuyGemUIController/Window/Packs/Pack2/BtnBuy");
  game.Frames(1);
  Shoot("purchase_sheet", menu);
  game.Run("click PurchaseSheet/btnCancel");
  game.Run("click UIController/BuyGemUIController/Window/BtnClose");
  game.Wait(0.4);
  game.Run("click UIController/BuyStaminaUIController/Window/BtnClose");
  game.Wait(0.4);
  hub()->UseGemUIController->SetupData(2000, "Upgrade", [] {});
  WaitOpened();
  Shoot("use_gem", menu);
  game.Run("click UIController/UseGemUIController/Window/BtnClose");
  game.Wait(0.4);

  // Into a battle: the pause, a boss's warning, the revive offer, its video, the lost result.
  game.Run("click UIController/MainMenuUI/Bottom/btnPlay");
  for (int i = 0; i < 6 * 60 && hub()->IsEnteringBattle(); ++i) game.Frames(1);
  ASSERT_TRUE(GameplayController::Instance()->isIngame);
  game.Wait(1);
  const std::string battle = Shoot("battle");
  PlayerController::Instance()->ChanceFreeze(0.2f);
  PlayerController::Instance()->increaseGold = 0.25f;
  DataManager::Instance()->ShowAdTime = 60;  // no pause interstitial in the picture
  game.Run("click UIController/InGameUI/btnPause");
  WaitOpened();
  Shoot("pause", battle);
  game.Run("click UIController/PauseUIController/Window/Buttons/BtnResume");
  game.Wait(0.5);
  // A boss's arrival: the warning and the shield bar over the darkened field.
  hub()->OnShowWarning(true);
  game.Wait(0.8);
  Shoot("boss_warning");
  hub()->ClearBossWarning();
  game.Wait(0.2);

  PlayerController::Instance()->Dead();
  game.Wait(3.1);
  ASSERT_TRUE(hub()->ReviveUIController->gameObject()->activeSelf());
  Shoot("revive", battle);
  game.Run("click UIController/ReviveUIController/Window/Buttons/BtnWatch");
  game.Wait(2);
  ASSERT_TRUE(AdShowing());
  Shoot("ad_overlay_rewarded");
  game.Run("click AdOverlay/btnClose");  // skipped: no revive, the countdown goes on
  game.Wait(6.5);
  ASSERT_TRUE(hub()->GameOverUIController->gameObject()->activeSelf());
  game.Wait(1.5);
  Shoot("game_over_lose", battle);
  game.Run("click UIController/GameOverUIController/BtnTapTo");
  game.Wait(3);
  for (int i = 0; i < 600 && !(UIController::Existing() && UIController::Existing()->IsMenuBuilt()); ++i) game.Frames(1);

  // A won checkpoint with its loot.
  DataManager::Instance()->Stamina(100);
  ASSERT_TRUE(hub()->OnPlayAtCheckpoint(4, false, IngameData{}));
  for (int i = 0; i < 6 * 60 && hub()->IsEnteringBattle(); ++i) game.Frames(1);
  GameplayController* won = GameplayController::Instance();
  won->MaterialsGained = {2, 0, 5, 1};
  if (auto item = DataManager::Instance()->GetItemInventoryByID("eq22")) won->ItemsGained.push_back(*item);
  won->CurrentChapterStar.type = StarConditionType::Headshot;
  won->CurrentChapterStar.qty = {1, 2, 30};
  won->StarHeadShotCount(5);
  DataManager::Instance()->InGameGold(2480);
  won->currentStage = won->maxStage;
  hub()->IncreaseInGameGold(0);
  game.Wait(2);
  ASSERT_TRUE(hub()->GameOverUIController->gameObject()->activeSelf());
  Shoot("game_over_win", battle);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenShots, ::testing::Values(Size{1280, 720}, Size{2340, 1080}, Size{1024, 768}),
                         [](const ::testing::TestParamInfo<Size>& info) {
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// The daily events, each opened from the menu the way a player opens it.
TEST_P(ScreenShots, EveryDailyEventScreenInPlay) {
  GameHarness& game = *game_;
  DataManager* store = DataManager::Instance();
  store->NoAd = true;  // no interstitial after the claim's popup
  const std::string plain = Shoot("menu_daily");
  store->dailyQuestFinished(3);
  game.Run("click UIController/MainMenuUI/Left/HBtnDailyQuest/btnDailyQuest");
  WaitOpened();
  ASSERT_TRUE(hub()->DailyQuestUIController->IsOpen());
  ASSERT_GE(store->DailyQuests.size(), 3u);
  store->DailyQuests[0].State = DailyQuestState::Claimed;
  store->DailyQuests[1].State = DailyQuestState::Done;
  hub()->DailyQuestUIController->LoadDataToPrefab();
  game.Frames(2);
  Shoot("daily_quest", plain);
  store->CheckQuestAndIncrease(store->DailyQuests[2].ID, 1000);
  game.Wait(0.4);
  Shoot("quest_toast");
  hub()->DailyQuestUIController->OnClose();
  game.Wait(2.5);

  store->EarnedDailyReward = false;
  store->_DailyRewardDayCount = 5;  // day 6: a golden chest
  hub()->OnDailyReward();
  WaitOpened();
  ASSERT_TRUE(hub()->DailyRewardUIController->IsOpen());
  Shoot("daily_reward", plain);
  game.Run("click UIController/DailyRewardUIController/Window/BtnClaim");
  game.Wait(1.2);
  Shoot("daily_reward_chest");
  game.Wait(2.5);
  game.Run("click UIController/RewardUIController/Window/BtnClose");
  game.Wait(1.5);
  hub()->DailyRewardUIController->OnClose();
  game.Wait(1);

  for (const std::vector<int>& sections : {std::vector<int>{4, 1}, std::vector<int>{0, 3}, std::vector<int>{2, 1}}) {
    store->ListBMShow = sections;
    hub()->OnOpenBlackMarket();
    WaitOpened();
    ASSERT_TRUE(hub()->BlackMarketUIController->IsOpen());
    const std::string name = "black_market_" + std::to_string(sections[0]) + std::to_string(sections[1]);
    Shoot(name, plain);
    hub()->BlackMarketUIController->ScrollRect->SetNormalizedPosition({0.f, 0.f});
    game.Frames(2);
    Shoot(name + "_end");
    hub()->BlackMarketUIController->OnClose();
    game.Wait(1);
  }
}
