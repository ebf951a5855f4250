// The small pieces the menu and the battle display are made of: the shares of a reward
// flight, the countdown texts, the star counters, the stage markers, the stage-record dots
// and the camera's width rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/Battlefield.h"
#include "services/MatchWidth.h"
#include "tests/support/EngineLoop.h"
#include "ui/CheckpointView.h"
#include "ui/CountdownText.h"
#include "tools/FlightShares.h"
#include "ui/battle/StageCheckpoint.h"
#include "ui/battle/StarIngameItem.h"

// A share is the whole-number quotient, and the icon whose share completes the flight also brings
// the remainder. 100 in 7 gives shares of 14: six icons bring 84 and the seventh brings 16. 5 in 7
// gives shares of 0, so the first icon brings all 5 and the other six bring nothing.
TEST(FlightSharesTest, EachIconBringsAWholeShareAndTheRestComesWithTheShareThatCompletesThem) {
  struct Case {
    int earn, n;
    std::vector<int> landings;
  };
  const Case cases[] = {
      {100, 7, {14, 14, 14, 14, 14, 14, 16}},
      {5, 7, {5, 0, 0, 0, 0, 0, 0}},  // shares of 0: everything with the first icon
      {60, 6, {10, 10, 10, 10, 10, 10}},
      {9, 9, {1, 1, 1, 1, 1, 1, 1, 1, 1}},
      {0, 6, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // The object keeps count of what has landed, so Land() is called once per icon and in order; a
    // new case needs a new object.
    FlightShares shares(c.earn, c.n);
    std::vector<int> got;
    int total = 0;
    for (int i = 0; i < c.n; ++i) {
      got.push_back(shares.Land());
      total += got.back();
    }
    EXPECT_EQ(got, c.landings) << c.earn << " in " << c.n;
    EXPECT_EQ(total, c.earn) << "a flight always brings its whole amount";
  }
}

// Short keeps the two largest units and drops the rest: 90061 is 86400 + 3600 + 60 + 1 and reads
// "1d 1h". A zero second unit stays, as in "3d 0h", and below a minute only seconds are left,
// which is also the form -1 takes.
TEST(CountdownTextTest, ShortAndClockForms) {
  const std::pair<int, const char*> shorts[] = {{90061, "1d 1h"}, {3661, "1h 1m"}, {61, "1m 1s"}, {59, "59s"}, {0, "0s"},
                                                {75, "1m 15s"}, {259200, "3d 0h"}, {-1, "-1s"}};
  for (const auto& [seconds, text] : shorts) EXPECT_EQ(CountdownText::Short(seconds), text) << seconds;
  // The clock form pads each part to two digits: 3725 is 3600 + 2 * 60 + 5. 86399 is the last
  // second before a full day.
  EXPECT_EQ(CountdownText::Clock(3725), "01:02:05");
  EXPECT_EQ(CountdownText::Clock(86399), "23:59:59");
  EXPECT_EQ(CountdownText::Clock(9), "00:00:09");
}

// The orthographic size is half the visible height, so it follows from width * h / w / 2: 24 * 768
// / 1024 / 2 = 9, and 10 * 720 / 1280 / 2 = 2.8125.
TEST(MatchWidthTest, TheCameraShowsTheGivenWidthAcrossAnyScreen) {
  struct Case {
    float width;
    int w, h;
    float size;
  };
  // The battle's 24 units: 18 high at 4:3, 13.5 at 16:9, about 10.3 at 21:9; the menu's 10.
  const Case cases[] = {{24, 1024, 768, 9.0f}, {24, 1280, 720, 6.75f}, {24, 2340, 1080, 5.5385f}, {10, 1280, 720, 2.8125f}};
  for (const Case& c : cases)
    EXPECT_NEAR(MatchWidth::OrthographicSizeFor(c.width, c.w, c.h), c.size, 1e-3f) << c.w << "x" << c.h;
}

// At 2400x1080 half the height is 10 * 1080 / 2400 / 2 = 2.25, which is 0.5625 less than the
// 2.8125 of 16:9, so the centre drops from -2 to -2.5625. Only y moves; x is the same at each
// shape.
TEST(MatchWidthTest, TheMenusViewKeepsTheGroundOfSixteenByNineOnWiderScreens) {
  struct Case {
    int w, h;
    float y;  // the view's centre
  };
  // 16:9 and taller keep the menu's centre; 21:9 (2.31 high a side instead of 2.81) comes
  // down by the difference, so the bottom edge stays at -4.8125.
  const Case cases[] = {{1280, 720, -2.0f}, {1920, 1080, -2.0f}, {1024, 768, -2.0f}, {2340, 1080, -2.5048f},
                        {2400, 1080, -2.5625f}};
  for (const Case& c : cases) {
    const Vec2 at = Battlefield::MenuView(c.w, c.h);
    EXPECT_FLOAT_EQ(at.x, Battlefield::kMenuView.x) << c.w << "x" << c.h;
    EXPECT_NEAR(at.y, c.y, 1e-3f) << c.w << "x" << c.h;
  }
}

namespace {
Text* MakeText(const char* name, Transform* parent) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>();
  return go->AddComponent<Text>();
}
}  // namespace

// The star is wired by hand here: Icon, TxtQty and IconDone are set before SetupData, which
// already writes to them.
TEST(StarIngameItemTest, ATimeCounterCountsDownOnScaledTimeAndLosesItsStarAtZero) {
  EngineLoop loop;
  GameObject* go = GameObject::Create("Star");
  go->AddComponent<RectTransform>();
  auto* icon = GameObject::Create("Icon", go->transform())->AddComponent<Image>();
  const auto empty = Sprite::LoadAsset("sprites/icons/star_empty.svg");
  const auto held = Sprite::LoadAsset("sprites/icons/star_filled.svg");
  icon->SetSprite(empty);
  auto* star = go->AddComponent<StarIngameItem>();
  star->Icon = icon;
  star->TxtQty = MakeText("TxtQty", go->transform());
  star->IconDone = held;

  star->SetupData(StarConditionType::Time, 3);
  EXPECT_EQ(icon->sprite(), held) << "a time star is held until the time runs out";
  // SetupData only prepares the counter; this resume starts the run. The text still reads the full
  // 3 seconds right after it, and the first second comes off a second later.
  star->PauseResume(false);
  EXPECT_EQ(star->TxtQty->text(), "00:03");
  // The 0.02 s on top carries the loop just past the tick, so the check does not depend on which
  // frame it falls in.
  loop.Seconds(1.02);
  EXPECT_EQ(star->TxtQty->text(), "00:02");
  // Paused: the second already begun counts as used.
  star->PauseResume(true);
  Time::SetTimeScale(0);
  // At time scale 0 these two seconds do not count. The text goes from 00:02 to 00:01 through the
  // pause alone, one second and not three.
  loop.Seconds(2);
  Time::SetTimeScale(1);
  star->PauseResume(false);
  EXPECT_EQ(star->TxtQty->text(), "00:01");
  // Two more ticks: Qty, which counts the seconds used, ends at 3 + 1 = 4, while the text stops at
  // 00:00 and does not go negative.
  loop.Seconds(2.05);
  EXPECT_EQ(star->TxtQty->text(), "00:00");
  EXPECT_EQ(icon->sprite(), empty) << "the star is lost";
  EXPECT_EQ(star->Qty, 4) << "one more than the time allowed after the run-out";

  // Set up again for a count: no star from the run before.
  star->SetupData(StarConditionType::Headshot, 7);
  EXPECT_EQ(icon->sprite(), empty);
  EXPECT_EQ(star->TxtQty->text(), "0/7");
  // The count is not capped at its goal: 9 of 7 is shown as it is, and the star is held once the
  // goal is reached.
  star->AddQty(9);
  EXPECT_EQ(star->TxtQty->text(), "9/7");
  EXPECT_EQ(icon->sprite(), held);
  // The icon was filled by the headshot count above, so the empty sprite below also shows that
  // SetupData takes the old star away.
  star->SetupData(StarConditionType::AttackCount, 2);
  star->AddQty(3);
  EXPECT_EQ(icon->sprite(), empty) << "an attack-count star never changes its icon";
  EXPECT_EQ(StarIngameItem::TimeText(620), "10:20");
  EXPECT_EQ(StarIngameItem::TimeText(80), "01:20");
}

TEST(StageCheckpointTest, OnlyTheLookOfTheStateShows) {
  EngineLoop loop;
  GameObject* go = GameObject::Create("Marker");
  auto* marker = go->AddComponent<StageCheckpoint>();
  marker->Off = GameObject::Create("Off", go->transform());
  marker->On = GameObject::Create("On", go->transform());
  marker->Now = GameObject::Create("Now", go->transform());
  for (const StageCheckpointState state : {StageCheckpointState::Now, StageCheckpointState::On, StageCheckpointState::Off}) {
    marker->Setup(state);
    EXPECT_EQ(marker->Off->activeSelf(), state == StageCheckpointState::Off);
    EXPECT_EQ(marker->On->activeSelf(), state == StageCheckpointState::On);
    EXPECT_EQ(marker->Now->activeSelf(), state == StageCheckpointState::Now);
  }
  // A value that matches none of the three states switches all three looks off, rather than
  // keeping the one from the last Setup.
  marker->Setup(static_cast<StageCheckpointState>(5));
  EXPECT_FALSE(marker->Off->activeSelf() || marker->On->activeSelf() || marker->Now->activeSelf());
}

// Line and dot number i, from 0, switch on at 9 + 10 * i and one checkpoint later. At 29 the third
// line is lit, but its dot would need 30.
TEST(CheckpointViewTest, LinesLightAtNineAndDotsPastIt) {
  EngineLoop loop;
  GameObject* go = GameObject::Create("Dots");
  auto* view = go->AddComponent<CheckpointView>();
  for (int i = 0; i < 3; ++i) {
    view->CheckPointDots.push_back(GameObject::Create("Dot", go->transform()));
    view->CheckPointLines.push_back(GameObject::Create("Line", go->transform()));
  }
  // Each pair is written line first and then dot, so the string reads in the order the lights come
  // on.
  const auto lit = [&] {
    std::string s;
    for (int i = 0; i < 3; ++i)
      s += std::string(view->CheckPointLines[i]->activeSelf() ? "L" : "-") + (view->CheckPointDots[i]->activeSelf() ? "D" : "-");
    return s;
  };
  view->SetupData(3);
  EXPECT_EQ(lit(), "------");
  view->SetupData(9);
  EXPECT_EQ(lit(), "L-----");
  view->SetupData(10);
  EXPECT_EQ(lit(), "LD----");
  view->SetupData(29);
  EXPECT_EQ(lit(), "LDLDL-");
}
