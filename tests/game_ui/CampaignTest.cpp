// The chapter carousel and the checkpoint map: the cards' looks by their distance to the
// middle, the snap at the end of a drag and what it does to Play, what is shown under the
// carousel, the map's nodes, stars and frontier, and a battle started from a node.
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "battle/GameplayController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCommands.h"
#include "services/GamePlayResource.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/CampaignUIController.h"
#include "ui/ChapCampaign.h"
#include "ui/ChapterItem.h"
#include "ui/CheckpointView.h"
#include "ui/LevelSelectController.h"
#include "ui/ScrollRectEnsureVisible.h"
#include "ui/store/BuyStaminaUIController.h"

namespace {
constexpr const char* kCard = "UIController/MainMenuUI/LevelSelectController/Carousel/Viewport/Content/";
constexpr const char* kNode = "UIController/CampaignUIController/Window/Map/Viewport/Content/";

class CampaignTest : public MenuTest {
 protected:
  static LevelSelectController* carousel() { return hub()->LevelSelectController.Get(); }
  static CampaignUIController* map() { return hub()->CampaignUIController.Get(); }
  static ChapterItem* card(int i) { return carousel()->ListChapter[static_cast<size_t>(i)].Get(); }
  static ChapCampaign* node(int checkpoint) { return map()->ChapCampaigns[static_cast<size_t>(checkpoint - 1)].Get(); }
  static ScrollRect* strip() { return carousel()->ScrollRectEnsureVisible->GetComponent<ScrollRect>(); }
  static float Distance(int i) { return carousel()->ScrollRectEnsureVisible->GetDistanceToCenter(*card(i)->Transform); }
  static bool Shown(const Text* t) { return t != nullptr && t->gameObject()->activeInHierarchy(); }
  using MenuTest::Shown;
  static int LitStars(const ChapCampaign& n) {
    int lit = 0;
    for (const auto& star : n.StarsOff) lit += star->activeSelf() ? 1 : 0;
    return lit;
  }
  // How far a node is from the middle of the map's window, across (the trail winds up and down).
  static float Across(const ChapCampaign& n) {
    const auto* window = static_cast<RectTransform*>(map()->ScrollRectEnsureVisible->maskTransform.Get());
    const Transform* view = map()->ScrollRectEnsureVisible->transform();
    return std::abs(view->InverseTransformPoint(n.RectTransform->WorldCenter()).x -
                    view->InverseTransformPoint(window->WorldCenter()).x);
  }
  // The frontier's plate under the carousel.
  static GameObject* FrontierPlate() { return hub()->TxtCurrentCheckpoint->transform()->parent()->parent()->gameObject(); }

  static nlohmann::json Player(int checkpoint) {
    nlohmann::json record = Record();
    record["CheckPoint"] = checkpoint;
    record["FirstTime"] = false;
    record["Stamina_"] = 100;
    return record;
  }
  static void SetStars(nlohmann::json& record, std::vector<int> stars) {
    stars.resize(20, 0);
    record["ChapterStars"] = {{{"CheckpointStars", stars}}};
  }
};
}  // namespace

TEST(CarouselLooks, OpacityAndScaleFallWithTheDistanceToTheMiddle) {
  struct Case {
    float d, opacity, scale, uncapped;
  };
  const Case cases[] = {{50, 10, 1, 2}, {100, 5, 1, 1}, {200, 2.5f, 0.5f, 0.5f}, {250, 2, 0.4f, 0.4f}, {1000, 0.5f, 0.1f, 0.1f},
                        {0, 1, 1, 1}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(LevelSelectController::CardOpacity(c.d, 500), c.opacity) << c.d;
    EXPECT_FLOAT_EQ(LevelSelectController::CardScale(c.d, 100, true), c.scale) << c.d;
    EXPECT_FLOAT_EQ(LevelSelectController::CardScale(c.d, 100, false), c.uncapped) << c.d;
  }
}

TEST_F(CampaignTest, TheCardsLookTheirDistanceAtEveryScrollPosition) {
  Boot(Player(3));
  ASSERT_NE(carousel(), nullptr);
  ASSERT_EQ(carousel()->ListChapter.size(), 3u);
  EXPECT_EQ(card(1)->Chapter, 1) << "a card takes its chapter from its name";
  EXPECT_NEAR(Distance(0), 0, 0.5f) << "the carousel starts on the first chapter";
  // Card 0 in the middle, card 1 250 away: full size, and 100 / 250 for the neighbour, whose
  // opacity 500 / 250 stops at 1.
  EXPECT_FLOAT_EQ(card(0)->CG->alpha, 1);
  EXPECT_NEAR(card(0)->Transform->localScale().x, 1, 1e-4);
  EXPECT_NEAR(card(1)->Transform->localScale().x, 0.4f, 1e-3);
  EXPECT_FLOAT_EQ(card(1)->CG->alpha, 1);
  EXPECT_NEAR(card(2)->Transform->localScale().x, 0.2f, 1e-3);

  // Each scroll event gives each card its look: a fifth of the way, card 0 is 100 off.
  strip()->SetHorizontalNormalizedPosition(0.2f);
  game().Frames(1);
  EXPECT_NEAR(Distance(0), 100, 0.5f);
  EXPECT_NEAR(card(0)->Transform->localScale().x, 1, 1e-3) << "100 / 100 is full size";
  EXPECT_NEAR(card(1)->Transform->localScale().x, 100.f / 150.f, 1e-3);
  // Card 2 in the middle.
  strip()->SetHorizontalNormalizedPosition(1);
  game().Frames(1);
  EXPECT_NEAR(Distance(2), 0, 0.5f);
  EXPECT_NEAR(card(2)->Transform->localScale().x, 1, 1e-4);
  EXPECT_NEAR(card(0)->Transform->localScale().x, 0.2f, 1e-3);
  EXPECT_FLOAT_EQ(card(0)->CG->alpha, 1) << "500 / 500";
  EXPECT_TRUE(card(1)->Lock->activeSelf()) << "the chapters not reached show their lock";
  EXPECT_FALSE(card(0)->Lock->activeSelf());

  // The scene's fixed looks: the chosen card full, its neighbours at half opacity and 0.65.
  carousel()->curIndex = 1;
  carousel()->SetOpacityItem();
  EXPECT_FLOAT_EQ(card(0)->CG->alpha, 0.5f);
  EXPECT_NEAR(card(2)->Transform->localScale().x, 0.65f, 1e-4);
  EXPECT_NEAR(card(1)->Transform->localScale().x, 1, 1e-4);
}

TEST_F(CampaignTest, ADragSnapsToTheNearestCardAndOnlyTheFirstChapterCanBePlayed) {
  nlohmann::json record = Player(7);
  SetStars(record, {3, 3, 2, 3, 1, 2});
  record["_MaxStage"] = 3;
  Boot(record);
  // Dragged a card's width to the left: the menu dims while held, the second card snaps in.
  Vec2 at;
  ASSERT_TRUE(UiCommands::ScreenCenter(card(0)->gameObject(), at));
  // Four fifths of the 250 between cards (1920 units across 1280 pixels).
  const Vec2 to{at.x - 250.f * 0.8f * 1280.f / 1920.f, at.y};
  Input::QueueAfterFrames(0, {PointerEvent::Type::Down, at});
  for (int i = 1; i <= 6; ++i) Input::QueueAfterFrames(i, {PointerEvent::Type::Move, Vec2::Lerp(at, to, i / 6.f)});
  game().Frames(8);
  EXPECT_EQ(hub()->AnimMainMenu->currentStateName(), "MainMenuPress") << "the menu dims while the carousel is held";
  EXPECT_NEAR(Distance(1), 50, 1) << "the strip follows the finger";
  Input::QueueAfterFrames(0, {PointerEvent::Type::Up, to});
  game().Frames(2);
  EXPECT_EQ(hub()->AnimMainMenu->currentStateName(), "MainMenuUnPress");
  EXPECT_EQ(carousel()->curIndex, 1);
  EXPECT_TRUE(carousel()->ScrollRectEnsureVisible->IsGliding());
  game().Wait(1);
  EXPECT_NEAR(Distance(1), 0, 0.5f) << "the snap glides the card into the middle";
  EXPECT_FALSE(map()->gameObject()->activeSelf()) << "a drag is no tap";
  EXPECT_TRUE(hub()->btnPlay->IsSuspended());
  EXPECT_FALSE(hub()->btnPlay->Enable) << "Play has its disabled look";
  // A chapter not reached: the stars of the one before against those that unlock it.
  EXPECT_EQ(carousel()->TxtChapterName->text(), "Chapter 2. LEGEND OF FOREST");
  EXPECT_TRUE(Shown(carousel()->TxtStarUnlock.Get()));
  EXPECT_EQ(carousel()->TxtStarUnlock->text(), "14/50");
  EXPECT_FALSE(Shown(carousel()->TxtStar.Get()));
  EXPECT_FALSE(Shown(carousel()->TxtTopStage.Get()));
  EXPECT_FALSE(FrontierPlate()->activeSelf());
  EXPECT_FALSE(Shown(hub()->btnStageReward));

  // The last card announces what is to come: no unlock count, no "Chapter" prefix.
  carousel()->curIndex = 2;
  carousel()->CheckReward();
  EXPECT_EQ(carousel()->TxtChapterName->text(), "COMING SOON");
  EXPECT_FALSE(Shown(carousel()->TxtStarUnlock.Get()));

  // Snapped back to the first: Play is released, the chapter's stars and best stage show.
  strip()->SetHorizontalNormalizedPosition(0.1f);
  game().Frames(1);
  carousel()->OnEndDrag();
  game().Wait(1);
  EXPECT_EQ(carousel()->curIndex, 0);
  EXPECT_NEAR(Distance(0), 0, 0.5f);
  EXPECT_FALSE(hub()->btnPlay->IsSuspended());
  EXPECT_TRUE(hub()->btnPlay->Enable);
  EXPECT_EQ(carousel()->TxtChapterName->text(), "Chapter 1. KING OF SPARTA");
  EXPECT_EQ(carousel()->TxtStar->text(), "14/60");
  const GamePlayResource* resource = GamePlayResource::Instance();
  EXPECT_EQ(carousel()->TxtTopStage->text(), "Top stage: " + std::to_string(resource->GetStartStage(7) + 3) + "/" +
                                                 std::to_string(resource->TotalStage()));
  EXPECT_TRUE(FrontierPlate()->activeSelf());
  EXPECT_EQ(hub()->TxtCurrentCheckpoint->text(), "7");
}

TEST_F(CampaignTest, TheLadderBadgeShowsWhileAReachedStageIsUnclaimed) {
  nlohmann::json record = Player(4);
  record["_MaxStage"] = 10;
  Boot(record);
  EXPECT_TRUE(hub()->CheckpointView->CheckPointLines[0]->activeSelf()) << "the menu build shows the stage record";
  EXPECT_TRUE(hub()->CheckpointView->CheckPointDots[0]->activeSelf());
  struct Case {
    std::vector<int> reached, claimed;
    bool badge;
  };
  const Case cases[] = {
      {{3}, {1}, true}, {{3}, {3}, false}, {{3}, {4}, false}, {{-1}, {-5}, false},
      {{}, {}, false},   // a record without the chapter's entries has nothing waiting
      {{2}, {}, true},   // nothing claimed yet
  };
  for (const Case& c : cases) {
    store()->StageReached = c.reached;
    store()->StageClaimed = c.claimed;
    carousel()->CheckReward();
    EXPECT_EQ(hub()->btnStageReward->Notification->activeSelf(), c.badge) << ::testing::PrintToString(c.reached);
    EXPECT_EQ(carousel()->RewardAnim->currentStateName(), c.badge ? "idle_on" : "idle_off");
  }
}

TEST_F(CampaignTest, TheMapShowsTheFrontierTheStarsAndTheLocks) {
  nlohmann::json record = Player(12);
  SetStars(record, {3, 2, 1, 0, 3, 3, 3, 3, 3, 3, 2});
  Boot(record);
  ASSERT_NE(map(), nullptr);
  EXPECT_FALSE(map()->gameObject()->activeSelf()) << "the map waits to be opened";
  game().Run(std::string("click ") + kCard + "0");
  ASSERT_TRUE(map()->IsOpen());
  EXPECT_EQ(map()->Anim->currentStateName(), "CampaignPopup");
  EXPECT_EQ(map()->TxtChapterName->text(), "Chapter 1. KING OF SPARTA");
  EXPECT_EQ(map()->TxtStarQty->text(), "26/60");
  const std::vector<int> lit = {3, 2, 1, 0, 3, 3, 3, 3, 3, 3, 2, 0};
  for (int i = 1; i <= 20; ++i) {
    const bool playable = i <= 12;
    EXPECT_EQ(node(i)->On->gameObject()->activeSelf(), playable) << i;
    EXPECT_EQ(node(i)->Off->activeSelf(), !playable) << i;
    EXPECT_EQ(node(i)->Stars->activeSelf(), playable) << i;
    EXPECT_EQ(LitStars(*node(i)), playable ? lit[static_cast<size_t>(i - 1)] : 0) << i;
  }
  EXPECT_EQ(node(7)->Checkpoint(), 7);
  EXPECT_NEAR(Across(*node(12)), 0, 0.5f) << "the map opens on the frontier";

  // Closed with "CampaignPopdown", hidden a third of a second later.
  game().Wait(0.4);
  game().Run("click UIController/CampaignUIController/Window/BtnClose");
  EXPECT_EQ(map()->Anim->currentStateName(), "CampaignPopdown");
  game().Wait(0.35);
  EXPECT_FALSE(map()->gameObject()->activeSelf());

  // A frontier near the start: nodes up to it playable; the strip stops at its start.
  store()->CheckPoint = 4;
  ASSERT_TRUE(map()->OnOpen(0));
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(node(i)->On->gameObject()->activeSelf(), i <= 4) << i;
  EXPECT_NEAR(map()->ScrollRectEnsureVisible->GetComponent<ScrollRect>()->horizontalNormalizedPosition(), 0, 1e-4);
}

TEST_F(CampaignTest, AChapterNotReachedOrWithoutStarsKeepsItsMapShut) {
  nlohmann::json record = Player(5);
  record["Chapter"] = 1;  // a second chapter reached, but the record holds the first's stars only
  Boot(record);
  game().Run(std::string("click ") + kCard + "1");
  EXPECT_FALSE(map()->gameObject()->activeSelf());
  for (int chapter : {-1, 2, 3, 99}) EXPECT_FALSE(map()->OnOpen(chapter)) << chapter;
  EXPECT_FALSE(map()->gameObject()->activeSelf());
  store()->Chapter = 0;
  game().Run(std::string("click ") + kCard + "1");
  EXPECT_FALSE(map()->gameObject()->activeSelf()) << "the second chapter is locked";
  store()->ChapterStars.clear();
  EXPECT_FALSE(map()->OnOpen(0));
  EXPECT_FALSE(map()->gameObject()->activeSelf());
}

TEST_F(CampaignTest, ANodeStartsABattleAtItsCheckpoint) {
  nlohmann::json record = Player(6);
  Boot(record, {"PP_DONE_TUT=1"});
  game().Run(std::string("click ") + kCard + "0");
  ASSERT_TRUE(map()->IsOpen());
  game().Wait(0.4);
  // Play waits while the map is up.
  game().Run("click UIController/MainMenuUI/Bottom/btnPlay");
  EXPECT_EQ(store()->Stamina(), 100);
  EXPECT_FALSE(hub()->IsEnteringBattle());

  game().Run(std::string("click ") + kNode + "3/On");
  EXPECT_TRUE(map()->IsClosing()) << "the map closes on the way in";
  EXPECT_TRUE(node(3)->On->IsSuspended()) << "the node does not take a second tap";
  EXPECT_EQ(store()->Stamina(), 90);
  for (int i = 0; i < 360 && hub()->IsEnteringBattle(); ++i) game().Frames(1);
  ASSERT_TRUE(GameplayController::Existing()->isIngame);
  EXPECT_EQ(GameplayController::Existing()->currentCheckpoint, 3) << "the node's own checkpoint, not the frontier";
}

TEST_F(CampaignTest, ANodeWithoutStaminaIsReleasedByTheStaminaDialogOrAtOnce) {
  Boot(Player(6), {"PP_DONE_TUT=1"});
  store()->Stamina(5);
  ASSERT_TRUE(map()->OnOpen(0));
  game().Wait(0.4);
  game().Run(std::string("click ") + kNode + "4/On");
  BuyStaminaUIController* dialog = hub()->BuyStaminaUIController.Get();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->gameObject()->activeSelf()) << "the stamina dialog offers what is missing";
  EXPECT_TRUE(node(4)->On->IsSuspended()) << "held while the dialog is up";
  game().Run("click UIController/BuyStaminaUIController/Window/BtnClose");
  game().Wait(1);
  EXPECT_FALSE(dialog->gameObject()->activeSelf());
  EXPECT_FALSE(node(4)->On->IsSuspended()) << "the dialog's close releases the node";

  // Without a stamina dialog in the scene the node is not left dead.
  hub()->BuyStaminaUIController = {};
  ASSERT_TRUE(map()->OnOpen(0));
  game().Wait(0.4);
  game().Run(std::string("click ") + kNode + "4/On");
  EXPECT_FALSE(node(4)->On->IsSuspended());
  EXPECT_EQ(store()->Stamina(), 5);
  EXPECT_FALSE(hub()->IsEnteringBattle());
}
