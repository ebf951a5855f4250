/*
 * Feeds queued pointer events through frames and checks which elements hear of them, and in what
 * order. Events carry a frame offset, so a test queues a gesture first and then runs as many
 * frames as it spans. Recorder components add lines such as "a:down" to one shared log, which the
 * fixture empties before a test and some tests empty between taps. The same route covers stacking,
 * clipping, canvas groups and the hand-over from a press to a drag.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragRegion.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/EngineLoop.h"

namespace {
using uitest::Events;
using Strings = std::vector<std::string>;

// A full-size element named back lies under what a test adds to the canvas, because later siblings
// are drawn over earlier ones. A tap that misses the rest thus shows up as "back:down" rather than
// as silence.
class EventRouting : public ::testing::Test {
 protected:
  // The log and the event system are reached through static calls and outlive a test, so both are
  // reset before new widgets exist.
  void SetUp() override {
    Events().clear();
    EventSystem::Reset();
    canvas = uitest::MakeCanvas();
    back = uitest::MakeTarget("back", canvas->transform(), {}, {1280, 720});
    back->gameObject()->AddComponent<uitest::PressRecorder>();
  }
  // A tap: down on the next frame, up on the one after.
  void Tap(Vec2 canvasPos) {
    uitest::Queue(PointerEvent::Type::Down, uitest::ScreenOf(canvasPos), 0);
    uitest::Queue(PointerEvent::Type::Up, uitest::ScreenOf(canvasPos), 1);
    loop.Frames(2);
  }
  // The recorder makes the element a receiver, and its name becomes the prefix in the log.
  RectTransform* Button(const std::string& name, Transform* parent, Vec2 pos, Vec2 size = {200, 100}) {
    RectTransform* b = uitest::MakeTarget(name, parent, pos, size);
    b->gameObject()->AddComponent<uitest::PressRecorder>();
    return b;
  }

  EngineLoop loop;
  Canvas* canvas = nullptr;
  RectTransform* back = nullptr;
};

TEST_F(EventRouting, TheTopMostTargetGetsDownUpAndClick) {
  RectTransform* a = Button("a", canvas->transform(), {0, 0});
  // A label on the button does not catch the tap: it reaches the button.
  RectTransform* label = uitest::MakeRect("label", a, {}, {200, 100});
  label->gameObject()->AddComponent<Text>()->SetText("Play");
  Tap({10, 10});
  EXPECT_EQ(Events(), (Strings{"a:down", "a:up", "a:click"}));

  // A later sibling overlapping it is drawn over it, so it wins.
  Events().clear();
  // b spans x -50..150 and a spans -100..100, so a tap at 60 lies on both.
  Button("b", canvas->transform(), {50, 0});
  Tap({60, 10});
  EXPECT_EQ(Events(), (Strings{"b:down", "b:up", "b:click"}));
}

TEST_F(EventRouting, ReceiversAreFoundAboveTheHitElement) {
  RectTransform* card = Button("card", canvas->transform(), {0, 0});
  uitest::MakeTarget("icon", card, {}, {50, 50});  // catches the tap but receives nothing
  Tap({0, 0});
  EXPECT_EQ(Events(), (Strings{"card:down", "card:up", "card:click"}));
}

TEST_F(EventRouting, CanvasesStackBySortingOrderNotByCreation) {
  Canvas* top = uitest::MakeCanvas("popupCanvas", 5);
  Button("popup", top->transform(), {0, 0});
  Button("under", canvas->transform(), {0, 0});  // created later, but on the lower canvas
  Tap({0, 0});
  EXPECT_EQ(Events(), (Strings{"popup:down", "popup:up", "popup:click"}));
  Events().clear();
  // The main canvas has an order between -1 and 5, so this one change swaps which canvas is on
  // top.
  top->sortingOrder = -1;
  Tap({0, 0});
  EXPECT_EQ(Events(), (Strings{"under:down", "under:up", "under:click"}));
}

TEST_F(EventRouting, ANestedCanvasThatOverridesSortingStacksOnItsOwn) {
  Canvas* middle = uitest::MakeCanvas("middle", 5);
  Button("middleButton", middle->transform(), {0, 0});
  // A flying icon under the low canvas, lifted above the others by its own canvas.
  RectTransform* holder = uitest::MakeRect("holder", canvas->transform(), {0, 0}, {300, 300});
  // Until overrideSorting is set, the inner canvas stacks with its parent, below the order 5 of
  // middle.
  auto* own = holder->gameObject()->AddComponent<Canvas>();
  Button("icon", holder, {0, 0});
  Tap({0, 0});
  EXPECT_EQ(Events(), (Strings{"middleButton:down", "middleButton:up", "middleButton:click"}));
  Events().clear();
  own->overrideSorting = true;
  own->sortingOrder = 19;
  Canvas::FitAll();
  Tap({0, 0});
  EXPECT_EQ(Events(), (Strings{"icon:down", "icon:up", "icon:click"}));
}

TEST_F(EventRouting, ReleasingElsewhereIsNoClick) {
  Button("a", canvas->transform(), {0, 0});
  uitest::Queue(PointerEvent::Type::Down, uitest::ScreenOf({0, 0}), 0);
  // The up lands on back, yet a hears it because a took the press; back hears nothing.
  uitest::Queue(PointerEvent::Type::Up, uitest::ScreenOf({400, 0}), 1);
  loop.Frames(2);
  EXPECT_EQ(Events(), (Strings{"a:down", "a:up"}));
}

TEST_F(EventRouting, InactiveAndHiddenElementsAreNotHit) {
  RectTransform* a = Button("a", canvas->transform(), {0, 0});
  a->gameObject()->SetActive(false);
  Tap({0, 0});
  EXPECT_EQ(Events(), (Strings{"back:down", "back:up", "back:click"}));
}

TEST_F(EventRouting, CanvasGroupsLetThroughOrSwallow) {
  Button("button", canvas->transform(), {0, 0});
  RectTransform* overlay = uitest::MakeTarget("overlay", canvas->transform(), {}, {1280, 720});
  overlay->gameObject()->AddComponent<uitest::PressRecorder>();
  // The overlay is the later sibling, so it would take the tap from the button if the group did
  // not let it through.
  auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();

  group->blocksRaycasts = false;  // see-through for the pointer: the button below gets it
  Tap({0, 0});
  EXPECT_EQ(Events(), (Strings{"button:down", "button:up", "button:click"}));

  Events().clear();
  group->blocksRaycasts = true;
  group->interactable = false;  // catches the pointer, tells nobody
  Tap({0, 0});
  EXPECT_TRUE(Events().empty());
}

TEST_F(EventRouting, ClipsHideWhatLiesOutsideThem) {
  RectTransform* window = uitest::MakeRect("window", canvas->transform(), {0, 0}, {200, 200});
  window->gameObject()->AddComponent<RectMask2D>();
  Button("item", window, {150, 0}, {200, 100});  // spans x 50..250, visible up to 100
  Tap({80, 0});
  EXPECT_EQ(Events(), (Strings{"item:down", "item:up", "item:click"}));
  Events().clear();
  // x = 200 is inside the item but outside the window, which ends at 100, so the tap falls through
  // to back.
  Tap({200, 0});
  EXPECT_EQ(Events(), (Strings{"back:down", "back:up", "back:click"}));
}

// A scroll view of buttons: a drag past the threshold takes the gesture from the button.
class ScrollGesture : public EventRouting {
 protected:
  // Nests item in content, content in viewport and viewport in view. The content hangs from the
  // top edge: its anchored y is 0 at the top of the list and grows as it moves up. A content 1000
  // high in a window 300 high leaves 700 to scroll.
  void SetUp() override {
    EventRouting::SetUp();
    view = uitest::MakeTarget("view", canvas->transform(), {0, 0}, {400, 300});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    view->gameObject()->AddComponent<uitest::DragRecorder>();
    RectTransform* viewport = uitest::MakeRect("viewport", view, {}, {});
    viewport->SetAnchors({0, 0}, {1, 1});
    viewport->SetSizeDelta({});
    viewport->gameObject()->AddComponent<RectMask2D>();
    content = uitest::MakeRect("content", viewport, {}, {0, 1000});
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({});
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Inertia would keep the content moving after the release, and the tests compare its position
    // with the distance dragged.
    scroll->inertia = false;
    // 100 below the content's top edge: 50 above the view's centre while the list is at its top.
    RectTransform* item = Button("item", content, {0, -100}, {300, 80});
    // The item's centre lies at 150 - 100 = 50 in the view, so it covers y 10..90 and presses at
    // (0, 50) land on it.
    item->SetAnchors({0.5f, 1}, {0.5f, 1});
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollGesture, ADragCancelsTheClickAndScrollsTheView) {
  const Vec2 start = uitest::ScreenOf({0, 50});
  uitest::Queue(PointerEvent::Type::Down, start, 0);
  uitest::Queue(PointerEvent::Type::Move, start + Vec2{0, -6}, 1);   // under the threshold
  uitest::Queue(PointerEvent::Type::Move, start + Vec2{0, -40}, 2);  // past it: up the screen
  uitest::Queue(PointerEvent::Type::Up, start + Vec2{0, -40}, 3);
  loop.Frames(4);
  // Starting the drag ends the item's press with an up and no click; the final release reaches
  // only the view, as its end. The content moves the full 40 from the press point, not just the
  // part beyond the threshold.
  EXPECT_EQ(Events(), (Strings{"item:down", "view:begin", "item:up", "view:drag", "view:end"}));
  EXPECT_NEAR(content->anchoredPosition().y, 40, 1e-3f);  // the content followed the finger
}

TEST_F(ScrollGesture, ASmallWobbleStillClicks) {
  const Vec2 start = uitest::ScreenOf({0, 50});
  uitest::Queue(PointerEvent::Type::Down, start, 0);
  // The move is sqrt(3 x 3 + 6 x 6), about 6.7 pixels, which is below the threshold of 10 at scale
  // 1.
  uitest::Queue(PointerEvent::Type::Move, start + Vec2{3, -6}, 1);
  uitest::Queue(PointerEvent::Type::Up, start + Vec2{3, -6}, 2);
  loop.Frames(3);
  EXPECT_EQ(Events(), (Strings{"item:down", "item:up", "item:click"}));
  EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3f);
}

// The threshold is 10 canvas units. With no press there is no canvas to go by, so the screen
// height gives 10 x 720 / 1080 = 6.67 pixels; during a press on a canvas of scale 2 it is 20.
TEST_F(ScrollGesture, TheThresholdFollowsTheCanvasScale) {
  canvas->SetScaleFactor(2);  // a canvas shown twice the reference size: 20 px
  EXPECT_NEAR(EventSystem::DragThresholdPixels(), 10 * 720.0f / 1080, 1e-4f);  // no gesture: by the screen
  // No up is queued, so the gesture is still open when the threshold is read.
  uitest::Queue(PointerEvent::Type::Down, uitest::ScreenOf({0, 0}), 0);
  loop.Frame();
  EXPECT_FLOAT_EQ(EventSystem::DragThresholdPixels(), 20);
}

TEST(DragRegionEvents, ReportsPressDragAndRelease) {
  EngineLoop loop;
  EventSystem::Reset();
  Canvas* canvas = uitest::MakeCanvas();
  RectTransform* area = uitest::MakeTarget("aim", canvas->transform(), {}, {1280, 720});
  auto* region = area->gameObject()->AddComponent<DragRegion>();
  std::vector<std::string> seen;
  // The pointer what is captured by value because the parameter is gone once note returns; seen is
  // captured by reference, since the callbacks add to it later.
  auto note = [&](const char* what) {
    return [&seen, what](const PointerInfo& p) {
      seen.push_back(std::string(what) + " " + std::to_string(static_cast<int>(p.position.x)) + "," +
                     std::to_string(static_cast<int>(p.position.y)));
    };
  };
  region->onPress = note("press");
  region->onBeginDrag = note("begin");
  region->onDrag = note("drag");
  region->onEndDrag = note("end");
  region->onRelease = note("release");
  uitest::Queue(PointerEvent::Type::Down, {300, 400}, 0);
  uitest::Queue(PointerEvent::Type::Move, {250, 420}, 1);
  // Queueing alone changes nothing; the press is applied when the frames run.
  EXPECT_FALSE(region->isPressed());
  loop.Frames(2);
  EXPECT_TRUE(region->isPressed());
  EXPECT_TRUE(region->isDragging());
  uitest::Queue(PointerEvent::Type::Move, {200, 450}, 0);
  uitest::Queue(PointerEvent::Type::Up, {200, 450}, 1);
  loop.Frames(2);
  // The move that passes the threshold reports both begin and drag at the same point. On the up,
  // release comes before end.
  EXPECT_EQ(seen, (Strings{"press 300,400", "begin 250,420", "drag 250,420", "drag 200,450", "release 200,450",
                           "end 200,450"}));
  EXPECT_FALSE(region->isPressed());
}

}  // namespace
