// The main menu as the player finds it: the buttons each stage of progress shows, the popup
// the menu opens of its own accord and the chain after it, the badges, the currency bar, the
// no-ads hand-out and the way into the shop.
#include <array>
#include <cmath>
#include <string>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCommands.h"
#include "services/Battlefield.h"
#include "services/GamePlayResource.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/store/ShopUIController.h"
#include "state/AdsManager.h"
#include "ui/CurrencyUIController.h"
#include "ui/equipment/InventoryController.h"

TEST_F(MenuTest, AFreshStartEndsOnTheMenuWithTheNewPlayersButtons) {
  Boot();
  EXPECT_TRUE(Shown(hub()->MainMenuUI));
  EXPECT_FALSE(Shown(hub()->InGameUI));
  ASSERT_TRUE(hub()->CurrencyUIController);
  EXPECT_TRUE(hub()->CurrencyUIController->gameObject()->activeInHierarchy());
  // The lists hold the addresses of the hub's own references, so a failure can print the name of
  // the button's object.
  for (const auto* shown : {&hub()->btnPlay, &hub()->btnInventory, &hub()->btnShop, &hub()->btnSetting,
                            &hub()->btnStageReward})
    EXPECT_TRUE(Shown(*shown)) << (*shown)->gameObject()->name;
  for (const auto* hidden : {&hub()->btnDailyQuest, &hub()->btnDailyReward, &hub()->btnNoAd, &hub()->btnBlackMarket,
                             &hub()->btnStarterPack, &hub()->btnFreeMaterial, &hub()->BtnLuckySpin, &hub()->btnPiggyBank})
    EXPECT_FALSE(Shown(*hidden)) << (*hidden)->gameObject()->name;
  EXPECT_FALSE(hub()->isOpenDailyRewardFromStart) << "a new player gets no popup";
  EXPECT_EQ(hub()->TxtCurrentCheckpoint->text(), "1");
  EXPECT_EQ(hub()->CurrencyUIController->TxtGold->text(), "0");
  EXPECT_EQ(hub()->CurrencyUIController->TxtStamina->text(), "100/100");

  // The menu looks at the hero, 10 units across.
  const Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_NEAR(camera->ViewSize().x, Battlefield::kMenuWidth, 1e-3);
  // The plain kMenuView is expected here, without the shift down that screens wider than 16:9 get
  // from MenuView.
  EXPECT_EQ(camera->position(), Battlefield::kMenuView);
  EXPECT_FALSE(hub()->btnPlay->IsSuspended());
}

TEST_F(MenuTest, TheLoadingScreenLooksAtTheBattlefieldAsTheMenuWill) {
  // The harness is built by hand because Boot() comes back with the menu already up, and this test
  // has to look while the game is still loading.
  GameHarness::Options o;
  o.width = 2340;
  o.height = 1080;
  GameHarness game(o);
  ASSERT_TRUE(game.booted()) << game.bootError();
  game.Wait(1);
  ASSERT_EQ(UIController::Existing(), nullptr) << "still loading";
  const Camera* loading = Camera::main();
  ASSERT_NE(loading, nullptr);
  // Position and size are copied, so they can be compared exactly with the menu's camera after
  // loading. Camera::main() is asked again there, as this pointer belongs to the loading scene's
  // view.
  const Vec2 at = loading->position();
  const Vec2 view = loading->ViewSize();
  EXPECT_EQ(at, Battlefield::MenuView(2340, 1080));
  EXPECT_FLOAT_EQ(at.x, Battlefield::kMenuView.x);
  EXPECT_NEAR(view.x, Battlefield::kMenuWidth, 1e-3);
  // 10 units across at 2340x1080 make about 4.615 units high. With the centre at -2.5048 the
  // bottom edge is -2.5048 - 2.3077 = -4.8125, the same as -2 - 10 * 9 / 32.
  EXPECT_NEAR(view.y, Battlefield::kMenuWidth * 1080 / 2340, 1e-3) << "nothing stretched: the aspect is the screen's";
  // The shorter view keeps the bottom edge of 16:9's, so as much ground shows under the hero.
  EXPECT_NEAR(at.y - view.y / 2, Battlefield::kMenuView.y - Battlefield::kMenuWidth * 9 / 32, 1e-3);
  game.Wait(6);
  ASSERT_NE(UIController::Existing(), nullptr);
  EXPECT_EQ(Camera::main()->position(), at);
  EXPECT_EQ(Camera::main()->ViewSize(), view) << "the cut to the menu does not move the battlefield";
}

// A window resized in the menu (what the window does on a resize event) keeps the ground in
// sight; once the battle entry moves the camera, the place is the entry's.
TEST_F(MenuTest, AResizedMenuKeepsItsGroundUntilTheBattleEntryMovesTheCamera) {
  Boot();
  const Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->position(), Battlefield::kMenuView);
  struct Size {
    int w, h;
  };
  // The shapes go from wider than 16:9 to taller and back to 16:9, so the camera has to come down,
  // return to its old height and stay there. One frame has to pass after each resize before the
  // camera is read.
  for (const Size size : {Size{2340, 1080}, Size{1024, 768}, Size{1280, 720}}) {
    Screen::SetSize(size.w, size.h);
    game().Frames(1);
    EXPECT_EQ(camera->position(), Battlefield::MenuView(size.w, size.h)) << size.w << "x" << size.h;
  }
  // The battle is entered from a wide screen on purpose: there the menu's view is shifted down, so
  // ending at the origin shows that the menu no longer places the camera.
  Screen::SetSize(2340, 1080);
  Enter(1);
  EXPECT_EQ(Camera::main()->position(), (Vec2{0, 0})) << "the battle is centred on the origin at every shape";
  // The size is set through a static call and does not go away with this test's objects, so 16:9
  // is put back before the end.
  Screen::SetSize(1280, 720);
}

TEST_F(MenuTest, TheButtonsFollowTheCheckpointTheSegmentAndTheFlags) {
  // One expectation can stand for several buttons: dailies covers the daily quests, the daily
  // reward and the piggy bank. popupFromStart is the flag the menu raises when it opens the daily
  // reward by itself.
  struct Case {
    const char* name;
    int checkpoint;
    bool firstTime, noAd;
    int segment;
    bool dailies, noAds, market, lucky, popupFromStart;
    const char* freePieces;
  };
  // The first row shows that FirstTime keeps the dailies and the popup away even at checkpoint 10.
  // The no-ads button shows at 6, but not for the whale at 7 or once ads are removed. The piece
  // counts fit (checkpoint + 1) / 2 in whole numbers: 6 gives 3 and 7 gives 4.
  const Case cases[] = {
      {"new player far on", 10, true, false, 0, false, true, true, true, false, "Free Pieces x5"},
      {"checkpoint 2", 2, false, false, 0, false, false, false, false, false, "Free Pieces x1"},
      {"checkpoint 3", 3, false, false, 0, true, false, false, false, true, "Free Pieces x2"},
      {"checkpoint 5", 5, false, false, 0, true, false, false, false, true, "Free Pieces x3"},
      {"checkpoint 6", 6, false, false, 0, true, true, false, true, true, "Free Pieces x3"},
      {"checkpoint 7, a whale", 7, false, false, 3, true, false, true, true, true, "Free Pieces x4"},
      {"checkpoint 8, ads removed", 8, false, true, 0, true, false, true, true, true, "Free Pieces x4"},
  };
  // Each case boots the game anew, so hub() and store() are asked again after Boot and no pointer
  // is carried from one case to the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    nlohmann::json record = Record();
    record["CheckPoint"] = c.checkpoint;
    record["FirstTime"] = c.firstTime;
    record["NoAd"] = c.noAd;
    // The segment is worked out at load from what was bought: a whale has paid enough.
    record["UserPropertyType"] = c.segment;
    record["MaxUserPropertyType"] = c.segment;
    Boot(record);
    // If the load changed the segment, the checks below would fail for a misleading reason. The
    // case is reported once and skipped, and the remaining cases still run.
    if (store()->UserPropertyType != static_cast<UserPropertyType>(c.segment)) {
      ADD_FAILURE() << "the record did not keep its segment";
      continue;
    }
    EXPECT_EQ(Shown(hub()->btnDailyQuest), c.dailies);
    EXPECT_EQ(Shown(hub()->btnDailyReward), c.dailies);
    EXPECT_EQ(Shown(hub()->HBtnPiggyBank), c.dailies);
    EXPECT_EQ(Shown(hub()->btnNoAd), c.noAds);
    EXPECT_EQ(Shown(hub()->btnBlackMarket), c.market);
    EXPECT_EQ(Shown(hub()->HBtnLuckySpin), c.lucky);
    EXPECT_EQ(hub()->isOpenDailyRewardFromStart, c.popupFromStart) << "an unclaimed daily reward opens by itself";
    EXPECT_EQ(hub()->TxtFreeGem->text(), c.freePieces);
    EXPECT_EQ(hub()->TxtCurrentCheckpoint->text(), std::to_string(c.checkpoint));
    if (c.market) {
      // The text depends on the time of day, so only its length is checked: eight characters, as
      // in "23:59:59".
      EXPECT_EQ(hub()->TxtBlackMarketTime->text().size(), 8u) << "the countdown to midnight runs";
    }
  }
}

TEST_F(MenuTest, TheBoostButtonShowsTheTierStillToGive) {
  struct Case {
    bool starter, expert, hero;
    bool shown;
    const char* name;
  };
  // The tiers come in order: nothing given offers the starter boost, and starter given offers the
  // expert one. With both given the button is gone, although the hero flag is still false.
  for (const Case c : {Case{false, false, false, true, "Starter Boost"}, Case{true, false, false, true, "Expert Boost"},
                       Case{true, true, false, false, ""}}) {
    nlohmann::json record = Record();
    record["ShowStarterPack"] = true;
    record["StarterPackGranted"] = c.starter;
    record["ExpertPackGranted"] = c.expert;
    record["HeroPackGranted"] = c.hero;
    record["StarterPackTime"] = 3661;
    Boot(record);
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Shown(hub()->btnStarterPack), c.shown);
    // With the button hidden, its name, animation and countdown have nothing to show, so they are
    // not checked.
    if (!c.shown) continue;
    EXPECT_EQ(hub()->TxtStarterPackName->text(), c.name);
    EXPECT_EQ(hub()->AnimBtnStarterPack->currentStateName(), c.starter ? "expert_boost" : "starter_boost");
    // The offer starts at 3661, just over an hour, and the countdown runs during the boot. The
    // test therefore looks for the hour's letter and not for an exact text.
    EXPECT_NE(hub()->TxtTimeStarterPack->text().find('h'), std::string::npos)
        << "the offer's countdown: " << hub()->TxtTimeStarterPack->text();
  }
}

// The chain is driven by calling the two close handlers directly. They share the
// isOpenDailyRewardFromStart flag: while it is up, the next popup's close still has a step to
// take, and whichever handler ends the chain lowers it.
TEST_F(MenuTest, TheChainAfterTheDailyRewardAndTheBoostWindow) {
  nlohmann::json record = Record();
  record["CheckPoint"] = 4;
  record["EarnedDailyReward"] = false;
  record["UserPropertyType"] = 2;  // Dolphin
  record["MaxUserPropertyType"] = 2;
  Boot(record);
  ASSERT_TRUE(hub()->isOpenDailyRewardFromStart);
  GamePlayResource* resource = GamePlayResource::Instance();
  // The market step depends on this being true at the start; ChainAfterStarterPack uses it up,
  // which is what limits the market to one opening.
  ASSERT_TRUE(resource->IsFirstTime);

  // A boost that a lost battle scheduled opens after the daily reward: the flag stays.
  store()->CountShowStarterPackLose = 3;
  hub()->ChainAfterDailyReward();
  EXPECT_TRUE(hub()->isOpenDailyRewardFromStart);
  // Its close leads a dolphin to the daily market, once per application start.
  hub()->ChainAfterStarterPack();
  EXPECT_FALSE(hub()->isOpenDailyRewardFromStart);
  EXPECT_FALSE(resource->IsFirstTime);

  // With no boost due, the daily reward's close only clears the flag.
  store()->CountShowStarterPackLose = 0;
  // The chain above has lowered the flag, so it is raised by hand before each further pass.
  // Without that, the check after the call would hold even if the call did nothing.
  hub()->isOpenDailyRewardFromStart = true;
  hub()->ChainAfterDailyReward();
  EXPECT_FALSE(hub()->isOpenDailyRewardFromStart);
  // All three tiers given: the lost battle's boost is no longer due.
  store()->CountShowStarterPackLose = 3;
  store()->StarterPackGranted = store()->ExpertPackGranted = store()->HeroPackGranted = true;
  hub()->isOpenDailyRewardFromStart = true;
  hub()->ChainAfterDailyReward();
  EXPECT_FALSE(hub()->isOpenDailyRewardFromStart);
}

TEST_F(MenuTest, NoAdsIsHandedOutAFrameLater) {
  nlohmann::json record = Record();
  // Checkpoint 6 with the default segment is a case where the no-ads button shows, so its going
  // away afterwards means something.
  record["CheckPoint"] = 6;
  Boot(record);
  ASSERT_TRUE(Shown(hub()->btnNoAd));
  hub()->OnBuyNoAd();
  // Read before a frame has run: the purchase call itself must not set the flag yet. After the
  // frames below both the flag and the button have changed.
  EXPECT_FALSE(store()->NoAd);
  game().Frames(2);
  EXPECT_TRUE(store()->NoAd);
  EXPECT_FALSE(Shown(hub()->btnNoAd));
}

TEST_F(MenuTest, BadgesAndTheShopsBubbleShowWhatIsWaiting) {
  nlohmann::json record = Record();
  record["CheckPoint"] = 4;
  // Both items are marked New, and that is what the inventory badge counts. They differ in ID,
  // category and IID, so they are two separate entries.
  record["Inventory"] = {{{"ID", "eq1"}, {"Name", "Barbarian Helmet"}, {"Rarity", 0}, {"Category", 0}, {"Level", 1},
                          {"IID", 0}, {"New", true}},
                         {{"ID", "eq8"}, {"Name", "Wooden Shield"}, {"Rarity", 0}, {"Category", 1}, {"Level", 1},
                          {"IID", 1}, {"New", true}}};
  Boot(record, {"PP_SILVER_CHEST_TIME=0"});
  EXPECT_TRUE(hub()->btnInventory->Notification->activeSelf());
  EXPECT_EQ(hub()->btnInventory->TxtNoti->text(), "2") << "two new items";
  EXPECT_TRUE(hub()->btnShop->Notification->activeSelf()) << "a free chest waits";
  ASSERT_TRUE(hub()->IsShopTooltipShown());
  EXPECT_TRUE(hub()->AnimTooltipShop->transform()->Find("Skins/silver")->gameObject()->activeSelf());
  // The bubble plays its opening animation first; its state is read only after a second, when that
  // has ended.
  game().Wait(1);
  EXPECT_EQ(hub()->AnimTooltipShop->currentStateName(), "idle") << "the bubble rests once it popped up";

  // Done quests count on the daily-quest button.
  for (auto& quest : store()->DailyQuests) quest.State = DailyQuestState::Done;
  hub()->CheckNotiDailyQuest();
  // With an empty list the loop above would have changed nothing and the count below would prove
  // nothing.
  ASSERT_FALSE(store()->DailyQuests.empty());
  EXPECT_EQ(hub()->btnDailyQuest->TxtNoti->text(), std::to_string(store()->DailyQuests.size()));
}

TEST_F(MenuTest, TheCurrencyBarShowsTheBalanceAndTheStaminaCountdown) {
  nlohmann::json record = Record();
  record["Gold"] = 1234567;
  record["Gem"] = 890;
  record["Stamina_"] = 100;
  Boot(record, {});
  CurrencyUIController* bar = hub()->CurrencyUIController.Get();
  EXPECT_EQ(bar->TxtGold->text(), "1,234,567");
  EXPECT_EQ(bar->TxtGem->text(), "890");
  EXPECT_FALSE(bar->TxtStaminaTime->gameObject()->activeSelf()) << "full stamina has no countdown";
  // No frame runs between the setter and the checks: setting the stamina updates the bar at once,
  // and falling below 100 brings out the countdown. Gold_ below does the same for the coins.
  store()->Stamina(55);
  EXPECT_EQ(bar->TxtStamina->text(), "55/100");
  EXPECT_TRUE(bar->TxtStaminaTime->gameObject()->activeSelf());
  const std::string before = bar->TxtStaminaTime->text();
  // Two seconds are longer than one round of the loop, so at least one update falls between the
  // two readings, wherever in its round the loop stood.
  game().Wait(2);
  EXPECT_NE(bar->TxtStaminaTime->text(), before) << "the one-second loop counts the refill down";
  store()->Gold_(1000);
  EXPECT_EQ(bar->TxtGold->text(), "1,000");
}

TEST_F(MenuTest, TheCurrencyBarsAddButtonsRouteIntoTheShop) {
  Boot();
  ShopUIController* shop = hub()->ShopUIController.Get();
  ASSERT_NE(shop, nullptr);
  game().Run("click UIController/CurrencyUIController/Bar/Gold/BtnAddGold");
  // Checked on both sides of the delay: two frames after the click the shop is still closed, and
  // after four it is open.
  game().Frames(2);
  EXPECT_FALSE(shop->gameObject()->activeSelf()) << "the shop is routed to three frames later";
  game().Frames(2);
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  game().Wait(0.5);
  EXPECT_EQ(shop->curIndex, ShopUIController::kCoinPage);
  shop->OnClose();
  game().Wait(1);

  // With the equipment screen open it is closed first and the shop comes 0.5 s later.
  game().Run("click UIController/MainMenuUI/Bottom/btnInventory");
  ASSERT_TRUE(hub()->InventoryController->isOpening);
  // The bar's route is called directly with the page to end on. That page has to survive the wait
  // for the equipment screen to close, which the last check of the test confirms.
  hub()->CheckCloseInventory(ShopUIController::kGemPage);
  // Four frames were enough to open the shop above. Here it must still be closed, which tells the
  // longer path through the equipment screen from the direct one.
  game().Frames(4);
  EXPECT_FALSE(shop->gameObject()->activeSelf());
  game().Wait(0.55);
  EXPECT_FALSE(hub()->InventoryUI->activeSelf());
  EXPECT_FALSE(hub()->InventoryController->isOpening);
  EXPECT_TRUE(shop->gameObject()->activeSelf());
  game().Wait(0.5);
  EXPECT_EQ(shop->curIndex, ShopUIController::kGemPage);
}

TEST_F(MenuTest, TheFreePiecesButtonComesOutWhenTheLoopFindsThemReady) {
  nlohmann::json record = Record();
  record["CheckPoint"] = 5;
  record["FirstTime"] = false;
  record["Level"] = 7;
  // A countdown still running keeps the button in; the ads facade has a video loaded by then.
  Boot(record, {"PP_FREE_PIECE_TIME=60"});
  EXPECT_EQ(hub()->TxtLevel->text(), "7") << "the menu's texts come from the loaded record";
  EXPECT_FALSE(Shown(hub()->btnFreeMaterial));
  ASSERT_TRUE(AdsManager::Instance()->IsReady());
  // Setting the time to 0 ends the countdown, but the button does not come out by this call alone;
  // the loop has to come round and find a video ready.
  store()->FreePieceTime(0);
  // Ninety frames leave room for a full round of the one-second loop. Stopping on the very frame
  // the button appears matters too: the "on" state checked next soon gives way to "idle".
  for (int i = 0; i < 90 && !Shown(hub()->btnFreeMaterial); ++i) game().Frames(1);
  ASSERT_TRUE(Shown(hub()->btnFreeMaterial)) << "the one-second loop found a video ready";
  EXPECT_EQ(hub()->AnimBtnFreeMaterial->currentStateName(), "on");
  game().Wait(0.6);
  EXPECT_EQ(hub()->AnimBtnFreeMaterial->currentStateName(), "idle") << "\"on\" is followed by \"idle\"";
  EXPECT_EQ(hub()->TxtFreeGem->text(), "Free Pieces x3");
}

// The popups that sort under the currency bar open clear of it and inside the screen at every
// shape: the shortest canvas (21:9, matching the width) is 886 units high.
TEST_F(MenuTest, ThePopupsUnderTheCurrencyBarStayClearOfItOnEveryScreenShape) {
  const struct {
    int w, h;
  } screens[] = {{1280, 720}, {2340, 1080}, {1024, 768}};
  const struct {
    const char* opener;
    const char* window;  // its close button is Window/BtnClose
  } popups[] = {
      {"UIController/MainMenuUI/Left/HBtnPiggyBank/btnPiggyBank", "UIController/PiggyBankUIController/Window"},
      {"UIController/CurrencyUIController/Bar/Stamina/BtnAddStamina", "UIController/BuyStaminaUIController/Window"},
  };
  // Corner 0 is the bottom left and corner 2 the top right. A path that is not found, or has no
  // RectTransform, fails the test and yields zeros, so the comparisons below run without a null
  // pointer.
  auto corners = [](const char* path) {
    const GameObject* go = UiCommands::FindByPath(path);
    const auto* rt = go != nullptr ? dynamic_cast<const RectTransform*>(go->transform()) : nullptr;
    EXPECT_NE(rt, nullptr) << path;
    return rt != nullptr ? rt->GetWorldCorners() : std::array<Vec2, 4>{};
  };
  for (const auto& size : screens) {
    // The size is set before Boot, so the menu is laid out for this shape from its start.
    ScreenSize(size.w, size.h);
    // With today's reward claimed the menu does not open the daily reward over the buttons clicked
    // here. Checkpoint 5 is far enough on for the piggy bank to show.
    nlohmann::json record = ClaimedToday();
    record["CheckPoint"] = 5;
    Boot(record);
    for (const auto& popup : popups) {
      SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h) + " " + popup.window);
      game().Run(std::string("click ") + popup.opener);
      // The second lets the window's opening finish, so the corners are taken from its resting
      // place.
      game().Wait(1);
      const auto screen = corners("UIController");
      const auto bar = corners("UIController/CurrencyUIController/Bar");
      const auto window = corners(popup.window);
      // The window's top edge may touch the bar's bottom edge but not cross it. The other three
      // checks keep the window inside the canvas at the bottom, left and right.
      EXPECT_LE(window[2].y, bar[0].y) << "below the currency bar";
      EXPECT_GE(window[0].y, screen[0].y) << "above the bottom";
      EXPECT_GE(window[0].x, screen[0].x);
      EXPECT_LE(window[2].x, screen[2].x);
      // Each popup is closed before the next opener is clicked, so a window is measured alone and
      // does not cover the other's button.
      game().Run(std::string("click ") + popup.window + "/BtnClose");
      game().Wait(1);
    }
  }
}
