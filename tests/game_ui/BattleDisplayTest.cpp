// The battle display as the battle drives it: the HP bar follows the hero, the stage track
// and the stage text follow the stages, the boss warning, the star counters, the count-up of
// a cleared stage's coins and what comes after it; and the coins and gems that fly into the
// currency bar are credited whole.
#include <cmath>
#include <fstream>

#include "battle/GameplayController.h"
#include "battle/PlayerController.h"
#include "battle/StageTrackView.h"
#include "battle/enemies/SpawnPointController.h"
#include "platform/core/Time.h"
#include "platform/io/Preferences.h"
#include "platform/services/Analytics.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiCommands.h"
#include "services/GamePlayResource.h"
#include "tests/game_ui/MenuFixture.h"
#include "ui/CurrencyUIController.h"
#include "ui/battle/SlotMachineUIController.h"
#include "ui/battle/StageCheckpoint.h"
#include "ui/battle/StarIngameItem.h"

namespace {
class BattleDisplayTest : public MenuTest {
 protected:
  static GameplayController* battle() { return GameplayController::Existing(); }

  static StageCheckpoint* Marker(int i) { return hub()->ListStageOnCheckPoint[static_cast<size_t>(i)].Get(); }
  // "number:state" of every marker shown, "-" for a hidden one.
  static std::string Track() {
    std::string out;
    for (int i = 0; i < UIController::kStageMarkers; ++i) {
      const StageCheckpoint* m = Marker(i);
      if (!m->gameObject()->activeSelf()) {
        out += "- ";
        continue;
      }
      const char* state[] = {"Off", "On", "Now"};
      out += m->Txt->text() + ":" + state[static_cast<int>(m->StageCheckpointState)] + " ";
    }
    return out;
  }
  // Where marker i sits along the track (the end marker's looks sit in its holder).
  static float MarkerX(int i) {
    Transform* t = Marker(i)->transform();
    if (i == UIController::kStageMarkers - 1) t = t->parent();
    return static_cast<RectTransform*>(t)->anchoredPosition().x;
  }
};
}  // namespace

TEST_F(BattleDisplayTest, TheHPBarGrowsWithTheHerosMaxHPAndFillsWithHisHP) {
  Boot(std::vector<std::string>{"PP_DONE_TUT=1"});
  Enter(1);
  const auto heights = [] {
    return std::pair{hub()->prgHPBar->rectTransform()->rect().height, hub()->prgHP->rectTransform()->rect().height};
  };
  PlayerController* hero = PlayerController::Instance();
  struct Case {
    int hp, maxhp;
    float frame, fill;
  };
  for (const Case c : {Case{250, 500, 188, 92}, Case{500, 500, 188, 184}, Case{1000, 1000, 376, 368}, Case{0, 750, 282, 0}}) {
    hero->hp = c.hp;
    hero->maxhp = c.maxhp;
    hub()->SetHPProgress();
    const auto [frame, fill] = heights();
    EXPECT_FLOAT_EQ(frame, c.frame) << c.hp << "/" << c.maxhp;
    EXPECT_FLOAT_EQ(fill, c.fill) << c.hp << "/" << c.maxhp;
    EXPECT_FLOAT_EQ(hub()->prgHPBar->rectTransform()->rect().width, 64) << "the frame keeps its width";
  }
  // A hero of very many hit points keeps the bar's proportions, shrunk to the room left.
  const Transform* holder = hub()->prgHPBar->transform()->parent();
  EXPECT_FLOAT_EQ(holder->localScale().x, 1);
  hero->hp = hero->maxhp = 4000;
  hub()->SetHPProgress();
  EXPECT_FLOAT_EQ(heights().first, 1504);
  const float canvasHeight = static_cast<RectTransform*>(hub()->transform())->rect().height;
  EXPECT_LT(holder->localScale().x, 1);
  EXPECT_LE((56 + 1504) * holder->localScale().y, canvasHeight - 440 + 0.5f);
}

TEST_F(BattleDisplayTest, TheStageTrackFollowsTheStagesOfTheCheckpoint) {
  Boot(std::vector<std::string>{"PP_DONE_TUT=1"});
  GamePlayResource* resource = GamePlayResource::Instance();
  int checkpoint = 1;
  while (checkpoint < 20 && resource->GetTotalStageInCheckpoint(checkpoint) < 3) ++checkpoint;
  const int n = resource->GetTotalStageInCheckpoint(checkpoint);
  ASSERT_GE(n, 3) << "the level data has a checkpoint of three stages or more";
  const int first = resource->GetStartStage(checkpoint);
  Enter(checkpoint);
  EXPECT_EQ(hub()->TxtStage->text(), "Stage " + std::to_string(first + 1));
  EXPECT_EQ(Marker(0)->StageCheckpointState, StageCheckpointState::Now);
  EXPECT_FLOAT_EQ(hub()->PrgStageCheckpoint->fillAmount(), 0);

  // The next stage: the first marker is passed, the second is played.
  battle()->currentStage = 1;
  battle()->OnStartStage();
  EXPECT_EQ(hub()->TxtStage->text(), "Stage " + std::to_string(first + 2));
  EXPECT_EQ(Marker(0)->StageCheckpointState, StageCheckpointState::On);
  EXPECT_EQ(Marker(1)->StageCheckpointState, StageCheckpointState::Now);
  EXPECT_NEAR(hub()->PrgStageCheckpoint->fillAmount(), 1.0f / static_cast<float>(n - 1), 1e-5);
  // The markers sit evenly along the track, so the fill reaches the marker of the stage.
  const float width = MarkerX(UIController::kStageMarkers - 1);
  EXPECT_NEAR(MarkerX(1), width / static_cast<float>(n - 1), 0.01f);
}

TEST_F(BattleDisplayTest, TheTrackOfOneStageAndOfThreeStagesAsTheViewSays) {
  Boot(std::vector<std::string>{"PP_DONE_TUT=1"});
  // One stage, the 12th of the chapter: from the stage before to this one.
  hub()->UpdateStageCheckpoint(StageTrackView::For(11, 1, 0));
  EXPECT_EQ(Track(), "11:Off - - - - - - 12:Now ");
  EXPECT_EQ(hub()->TxtStage->text(), "Stage 12");
  // Three stages from global stage 3, playing the second.
  hub()->UpdateStageCheckpoint(StageTrackView::For(3, 3, 1));
  EXPECT_EQ(Track(), "4:On 5:Now - - - - - 6:Off ");
  EXPECT_FLOAT_EQ(hub()->PrgStageCheckpoint->fillAmount(), 0.5f);
  EXPECT_EQ(hub()->TxtStage->text(), "Stage 5");
  EXPECT_NEAR(MarkerX(1), MarkerX(7) / 2, 0.01f);
  // Its last stage: every shown marker passed and the end marker played.
  hub()->UpdateStageCheckpoint(StageTrackView::For(3, 3, 2));
  EXPECT_EQ(Track(), "4:On 5:On - - - - - 6:Now ");

  // A boss checkpoint's end marker wears the boss look.
  hub()->ShowLastStageCheckpoint(2);
  EXPECT_EQ(Marker(7), hub()->LastStageCheckpoint[2].Get());
  EXPECT_TRUE(Marker(7)->gameObject()->activeSelf());
  EXPECT_FALSE(hub()->LastStageCheckpoint[0]->gameObject()->activeSelf());
}

TEST_F(BattleDisplayTest, TheBossWarningDarkensTheFieldAndShowsTheShieldBar) {
  Boot(std::vector<std::string>{"PP_DONE_TUT=1"});
  Enter(1);
  hub()->OnShowWarning(true);
  EXPECT_EQ(hub()->TxtStage->text(), "BOSS");
  EXPECT_TRUE(hub()->ShieldBossProgress->activeInHierarchy());
  EXPECT_FLOAT_EQ(hub()->prgShieldBoss->fillAmount(), 1);
  EXPECT_FLOAT_EQ(hub()->prgStage->fillAmount(), 1);
  ASSERT_TRUE(hub()->WarningAnim->gameObject()->activeInHierarchy());
  EXPECT_EQ(hub()->WarningAnim->currentStateName(), "animation");
  // The overlay darkens at 0.8 a second up to 0.3 (about 0.375 s), then the warning goes 2 s
  // later; the overlay stays.
  game().Wait(0.2);
  const float half = hub()->Shadow->color.a;
  EXPECT_GT(half, 0.1f);
  EXPECT_LT(half, 0.3f);
  game().Wait(0.3);
  EXPECT_GE(hub()->Shadow->color.a, 0.3f);
  EXPECT_LT(hub()->Shadow->color.a, 0.32f);
  game().Wait(1.7);
  EXPECT_TRUE(hub()->WarningAnim->gameObject()->activeSelf());
  game().Wait(0.3);
  EXPECT_FALSE(hub()->WarningAnim->gameObject()->activeSelf());
  EXPECT_TRUE(hub()->Shadow->gameObject()->activeSelf());
}

// The arrival's warning through the spawner: the boss brings his shield bar, a miniboss
// (no shield; its own bar shows its hit points) none, even after a boss showed his.
TEST_F(BattleDisplayTest, OnlyTheBossArrivesWithTheShieldBar) {
  Boot(std::vector<std::string>{"PP_DONE_TUT=1"});
  Enter(1);
  const struct {
    const char* id;
    bool shieldBar;
  } arrivals[] = {{"mb1", false}, {"b1", true}, {"mb2", false}};
  for (const auto& arrival : arrivals) {
    SCOPED_TRACE(arrival.id);
    SpawnPointController* spawner = SpawnPointController::Instance();
    spawner->KillAll();
    game().Frames(1);
    spawner->StartWave({EnemyData(arrival.id, 1, 0.f)}, false);
    game().Frames(2);
    EXPECT_EQ(hub()->TxtStage->text(), "BOSS");
    EXPECT_TRUE(hub()->WarningAnim->gameObject()->activeInHierarchy());
    EXPECT_EQ(hub()->ShieldBossProgress->activeInHierarchy(), arrival.shieldBar);
  }
}

TEST_F(BattleDisplayTest, TheStarCountersShowEveryCountedConditionAndARetryShowsNoStarNotWonAgain) {
  Boot(std::vector<std::string>{"PP_DONE_TUT=1"});
  Enter(1);
  struct Case {
    StarConditionType type;
    void (GameplayController::*feed)(int);
  };
  const Case cases[] = {{StarConditionType::Headshot, &GameplayController::StarHeadShotCount},
                        {StarConditionType::Rage, &GameplayController::StarRageCount},
                        {StarConditionType::Resistant, &GameplayController::StarResistantCount},
                        {StarConditionType::Gold, &GameplayController::StarGoldCount},
                        {StarConditionType::AttackCount, &GameplayController::StarAttackCount}};
  const std::vector<int> thresholds{3, 6, 9};
  StarCondition& rule = GamePlayResource::Instance()->DataLevelNew[0].star;
  const auto held = [](int k) {
    const StarIngameItem* item = hub()->StarIngameItems[static_cast<size_t>(k)].Get();
    return item->Icon->sprite() == item->IconDone;
  };
  const auto texts = [] {
    std::string out;
    for (const auto& item : hub()->StarIngameItems) out += item->TxtQty->text() + " ";
    return out;
  };
  for (const Case& c : cases) {
    rule = StarCondition{c.type, thresholds};
    battle()->Retry();  // the checkpoint again, in place, with the new rule
    game().Frames(8);
    EXPECT_EQ(hub()->StarIngameItems[0]->type(), c.type);
    EXPECT_EQ(hub()->StarIcon->sprite(), hub()->StarIcons[static_cast<size_t>(c.type)]);
    EXPECT_EQ(texts(), "0/3 0/6 0/9 ");
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(held(k)) << static_cast<int>(c.type) << ": no star from the try before";

    // Another condition's count leaves them alone; their own shows as a total.
    const Case& other = c.type == StarConditionType::Gold ? cases[0] : cases[3];
    (battle()->*other.feed)(5);
    EXPECT_EQ(texts(), "0/3 0/6 0/9 ");
    (battle()->*c.feed)(7);
    EXPECT_EQ(texts(), "7/3 7/6 7/9 ") << static_cast<int>(c.type);
    const bool counts = c.type != StarConditionType::AttackCount;
    EXPECT_EQ(held(0), counts) << static_cast<int>(c.type) << ": held from its threshold on; hits taken never";
    EXPECT_EQ(held(1), counts);
    EXPECT_FALSE(held(2));
  }
}

TEST_F(BattleDisplayTest, TimeCountersCountDownWhileTheStageRunsAndLoseTheirStarAtZero) {
  Boot(std::vector<std::string>{"PP_DONE_TUT=1"});
  StarCondition& rule = GamePlayResource::Instance()->DataLevelNew[0].star;
  rule = StarCondition{StarConditionType::Time, {125, 7, 2}};
  Enter(1);
  const auto text = [](int k) { return hub()->StarIngameItems[static_cast<size_t>(k)]->TxtQty->text(); };
  const auto held = [](int k) {
    const StarIngameItem* item = hub()->StarIngameItems[static_cast<size_t>(k)].Get();
    return item->Icon->sprite() == item->IconDone;
  };
  EXPECT_EQ(hub()->StarIcon->sprite(), hub()->StarIcons[static_cast<size_t>(StarConditionType::Time)]);
  EXPECT_EQ(text(0), "02:05") << "the stage's first second shows the whole time";
  EXPECT_EQ(text(1), "00:07");
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(held(k)) << "held until the time runs out";
  game().Wait(1.05);
  EXPECT_EQ(text(0), "02:04");
  game().Wait(2);
  EXPECT_EQ(text(2), "00:00");
  EXPECT_FALSE(held(2)) << "run out: the star is lost";
  EXPECT_TRUE(held(1));
  EXPECT_EQ(hub()->StarIngameItems[2]->Qty, 3) << "one more than the seconds allowed";

  // The stage cleared: the counters stop until the next stage starts.
  hub()->PauseResumeStarIngame(true);
  const std::string stopped = text(0);
  game().Wait(2);
  EXPECT_EQ(text(0), stopped);
  EXPECT_TRUE(held(1));
  hub()->PauseResumeStarIngame(false);
  game().Wait(4.1);
  EXPECT_FALSE(held(1));
  EXPECT_EQ(text(1), "00:00");

  // A retry holds every star again with the whole time.
  battle()->Retry();
  game().Frames(8);
  EXPECT_EQ(text(0), "02:05");
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(held(k));
}

TEST_F(BattleDisplayTest, AClearedStagesCoinsCountUpThenTheNextStageStarts) {
  Boot(std::vector<std::string>{"PP_DONE_TUT=1"});
  GamePlayResource* resource = GamePlayResource::Instance();
  int checkpoint = 1;
  while (checkpoint < 20 && resource->GetTotalStageInCheckpoint(checkpoint) < 2) ++checkpoint;
  Enter(checkpoint);
  store()->InGameGold(30);
  // Fewer than 50 coins still count up, a real-number step at a time, and end.
  battle()->currentStage = 1;
  hub()->IncreaseInGameGold(7);
  game().Frames(10);
  const int shown = std::stoi(hub()->TxtGold->text());
  EXPECT_GT(shown, 30);
  EXPECT_LT(shown, 37);
  game().Frames(45);
  EXPECT_EQ(store()->InGameGold(), 37);
  EXPECT_EQ(hub()->TxtGold->text(), "37");
  // A frame later the slot machine opens between the two stages.
  game().Frames(2);
  ASSERT_NE(hub()->SlotMachineUIController.Get(), nullptr);
  EXPECT_TRUE(hub()->SlotMachineUIController->IsOpen());

  // Nothing to count: nothing is added, and the next screen comes one frame after.
  hub()->IncreaseInGameGold(0);
  game().Frames(3);
  EXPECT_EQ(store()->InGameGold(), 37);
}

TEST_F(BattleDisplayTest, FlightsCreditTheirWholeAmountAtOnceAndTheBarShowsItLand) {
  nlohmann::json record = Record();
  record["Gold"] = 900;
  record["Gem"] = 20;
  // The last run's coins are already in the balance and fly back in at the menu load; its
  // gems are credited as they fly.
  Boot(record, {"PP_INGAME_GOLD=400", "PP_INGAME_GEM=7"});
  EXPECT_EQ(store()->Gold, 900);
  EXPECT_EQ(store()->Gem, 27);
  EXPECT_EQ(store()->InGameGold(), 0);
  EXPECT_EQ(store()->InGameGem(), 0);
  EXPECT_EQ(hub()->GoldInFlight(), 0);
  EXPECT_EQ(hub()->CurrencyUIController->TxtGold->text(), "900");
  EXPECT_EQ(hub()->CurrencyUIController->TxtGem->text(), "27");

  for (const int earn : {100, 5, 1}) {
    const int before = store()->Gold;
    hub()->SpawnGold(earn, {0, 0});
    EXPECT_EQ(store()->Gold, before + earn) << earn << ": credited whole, remainder included";
    game().Frames(1);
    // A spend during the flight takes nothing of it.
    store()->Gold_(store()->Gold - 1);
    EXPECT_EQ(store()->Gold, before + earn - 1);
  }
  const int gemsBefore = store()->Gem;
  hub()->SpawnGem(13, {0, 0});
  EXPECT_EQ(store()->Gem, gemsBefore + 13);
  // The bar counts them in as the icons land.
  EXPECT_EQ(hub()->GemInFlight(), 13);
  EXPECT_EQ(hub()->CurrencyUIController->TxtGem->text(), std::to_string(gemsBefore));
  game().Wait(2);
  EXPECT_EQ(hub()->GemInFlight(), 0);
  EXPECT_EQ(hub()->CurrencyUIController->TxtGem->text(), std::to_string(gemsBefore + 13));

  // The record saved right away holds every coin and gem.
  const int gold = store()->Gold;
  const int gem = store()->Gem;
  game().Quit();
  ASSERT_TRUE(Preferences::Open(game().dataDir() + "/prefs.db"));
  const auto saved = nlohmann::json::parse(Preferences::GetString("PP_PLAYER_DATA"));
  EXPECT_EQ(saved["Gold"], gold);
  EXPECT_EQ(saved["Gem"], gem);
  Preferences::Close();

  std::ifstream events(game().dataDir() + "/analytics.jsonl");
  std::string line;
  std::vector<int> coins;
  while (std::getline(events, line)) {
    const auto e = nlohmann::json::parse(line, nullptr, false);
    if (e.is_object() && e.value("event", "") == "GetCoin") coins.push_back(std::stoi(e["params"]["number"].dump()));
  }
  EXPECT_EQ(coins, (std::vector<int>{400, 100, 5, 1})) << "one \"GetCoin\" per flight, with the whole amount";
}

// The "HEADSHOT!" banner shows on the screen at every shape, clear of the stage track, the
// hero's level and gauges and the column of run bonuses (each on its own canvas, so they are
// compared as parts of the screen).
TEST_F(BattleDisplayTest, TheHeadshotBannerStaysOnTheScreenAndClearOfTheDisplay) {
  struct Part {
    float left, bottom, right, top;
  };
  auto part = [](const char* path, const char* root) {
    const GameObject* go = UiCommands::FindByPath(path);
    const GameObject* canvas = UiCommands::FindByPath(root);
    const auto* rt = go != nullptr ? dynamic_cast<const RectTransform*>(go->transform()) : nullptr;
    const auto* screen = canvas != nullptr ? dynamic_cast<const RectTransform*>(canvas->transform()) : nullptr;
    EXPECT_TRUE(rt != nullptr && screen != nullptr) << path;
    if (rt == nullptr || screen == nullptr) return Part{};
    const auto c = rt->GetWorldCorners();
    const auto s = screen->GetWorldCorners();
    const Vec2 size = s[2] - s[0];
    return Part{(c[0].x - s[0].x) / size.x, (c[0].y - s[0].y) / size.y, (c[2].x - s[0].x) / size.x,
                (c[2].y - s[0].y) / size.y};
  };
  auto apart = [](const Part& a, const Part& b) {
    return a.right <= b.left || b.right <= a.left || a.top <= b.bottom || b.top <= a.bottom;
  };
  const struct {
    int w, h;
  } screens[] = {{1280, 720}, {2340, 1080}, {1024, 768}};
  for (const auto& size : screens) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    ScreenSize(size.w, size.h);
    nlohmann::json record = ClaimedToday();
    record["CheckPoint"] = 7;
    Boot(record, {"PP_DONE_TUT=1"});
    Enter(7);
    PlayerController::Instance()->HeadShotHolder->SetActive(true);
    game().Frames(1);
    const Part banner = part("BattleAim/HeadShotHolder", "BattleAim");
    EXPECT_GE(banner.left, 0);
    EXPECT_LE(banner.right, 1);
    EXPECT_GE(banner.bottom, 0);
    EXPECT_LE(banner.top, 1);
    for (const char* display : {"Track", "Hero/Level", "Hero/Gauges", "Chances"}) {
      const Part shown = part((std::string("UIController/InGameUI/") + display).c_str(), "UIController");
      EXPECT_TRUE(apart(banner, shown)) << display;
    }
  }
}
