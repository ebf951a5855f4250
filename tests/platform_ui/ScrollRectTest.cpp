/*
 * Drives a vertical scroll view with queued pointer events and set velocities, frame by frame, and
 * reads the result from the content's anchored y. That value is 0 at the top of the list and 700
 * at the bottom, while the normalised position runs the other way, from 1 to 0. Each test picks a
 * movement type, and those that measure the drag alone turn inertia off. Events take effect only
 * once the loop has run the frames they are queued for.
 */
#include <gtest/gtest.h>

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/EngineLoop.h"

namespace {

// A 400 x 300 view over a list 1000 high (700 hidden), scrolling vertically.
class ScrollView : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears pointer state left by an earlier test before any new widget can receive events.
    EventSystem::Reset();
    canvas = uitest::MakeCanvas();
    RectTransform* view = uitest::MakeTarget("view", canvas->transform(), {0, 0}, {400, 300});
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    viewport = uitest::MakeRect("viewport", view, {}, {});
    viewport->SetAnchors({0, 0}, {1, 1});
    viewport->SetSizeDelta({});
    viewport->gameObject()->AddComponent<RectMask2D>();
    content = uitest::MakeRect("content", viewport, {}, {0, 1000});
    // Anchored along the viewport's top edge with the pivot on that edge, so the content takes the
    // viewport's width and its anchored y is the distance scrolled.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({});
    scroll->content = content;
    scroll->viewport = viewport;
    scroll->horizontal = false;
    scroll->onValueChanged.push_back([this](Vec2 p) { changes.push_back(p); });
  }
  // Press at the view's centre, move up (positive dy: content moves up), release.
  void DragBy(float dy, int steps = 5) {
    const Vec2 start = uitest::ScreenOf({0, 0});
    uitest::Queue(PointerEvent::Type::Down, start, 0);
    // Screen y runs down, hence the minus. DragBy(-120) in 5 steps moves the pointer 24 px further
    // down each frame, to 120 px below the start.
    for (int i = 1; i <= steps; ++i)
      uitest::Queue(PointerEvent::Type::Move, start + Vec2{0, -dy * static_cast<float>(i) / steps}, i);
    uitest::Queue(PointerEvent::Type::Up, start + Vec2{0, -dy}, steps + 1);
    // Press on frame 0, moves on 1 to steps, release on steps + 1: steps + 2 frames play the whole
    // gesture.
    loop.Frames(steps + 2);
  }
  float Y() const { return content->anchoredPosition().y; }

  EngineLoop loop;
  Canvas* canvas = nullptr;
  ScrollRect* scroll = nullptr;
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vec2> changes;
};

TEST_F(ScrollView, NormalisedPositionRunsFromTheBottomToTheTop) {
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // showing the top
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Y(), 700, 1e-3f);
  // A quarter from the bottom means three quarters scrolled: 0.75 * 700 = 525.
  scroll->SetVerticalNormalizedPosition(0.25f);
  EXPECT_NEAR(Y(), 525, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.25f, 1e-5f);
  // The fixed axis does not move.
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3f);
}

TEST_F(ScrollView, ContentSmallerThanTheViewSitsAtTheTop) {
  // 100 high in a view of 300 leaves nothing to scroll, so the position reads 0 and a drag must
  // not shift the content.
  content->SetSizeDelta({0, 100});
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
  scroll->movementType = ScrollRect::MovementType::Clamped;
  DragBy(80);
  EXPECT_NEAR(Y(), 0, 1e-3f);
}

TEST_F(ScrollView, ClampedStopsAtTheEdges) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->inertia = false;
  DragBy(-120);  // pull down past the top
  EXPECT_NEAR(Y(), 0, 1e-3f);
  DragBy(2000);  // push far past the bottom
  EXPECT_NEAR(Y(), 700, 1e-3f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5f);
  // Listeners must be told the clamped end position, not the one the pointer asked for.
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, 0, 1e-5f);
}

TEST_F(ScrollView, ElasticStretchesThenSpringsBack) {
  scroll->movementType = ScrollRect::MovementType::Elastic;
  scroll->inertia = false;
  const Vec2 start = uitest::ScreenOf({0, 0});
  uitest::Queue(PointerEvent::Type::Down, start, 0);
  uitest::Queue(PointerEvent::Type::Move, start + Vec2{0, 100}, 1);  // pull the top down 100
  loop.Frames(2);
  // Read while the pointer is still down, since the spring back starts with the release.
  const float pulled = Y();
  EXPECT_LT(pulled, -10);     // it follows...
  EXPECT_GT(pulled, -100);    // ...with resistance
  uitest::Queue(PointerEvent::Type::Up, start + Vec2{0, 100}, 0);
  loop.Frames(3);
  EXPECT_GT(Y(), pulled);  // on its way back
  loop.Seconds(1);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollView, InertiaGlidesAndSlowsDown) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->SetVerticalNormalizedPosition(0.5f);  // y 350
  scroll->SetVelocity({0, 600});                // as a card's drag handler does
  // Seven frames in all, a little over a tenth of a second at 60 a second. At a steady 600 the
  // content would cover 70, so more than 40 leaves room for the slowing.
  loop.Frame();
  loop.Frames(6);
  const float afterTenth = Y();
  EXPECT_GT(afterTenth, 350 + 40);
  EXPECT_LT(scroll->velocity().y, 600);
  // The whole glide is about 600 / 2.0 = 300, from -ln 0.135 = 2.0, so it ends near 650. The
  // velocity therefore reaches 0 by decay and not by hitting the edge at 700.
  loop.Seconds(4);  // 600 x 0.135^t falls under 1 after 3.2 s
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
  EXPECT_GT(Y(), afterTenth);
  EXPECT_LE(Y(), 700 + 1e-3f);
}

TEST_F(ScrollView, AReleasedDragKeepsGliding) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->SetVerticalNormalizedPosition(1);
  DragBy(100, 4);
  // Taken after the release has been played, so further movement can only come from inertia.
  const float released = Y();
  EXPECT_GT(scroll->velocity().y, 0);
  loop.Seconds(0.5);
  EXPECT_GT(Y(), released);
}

TEST_F(ScrollView, APressStopsTheGlide) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  scroll->SetVerticalNormalizedPosition(0.5f);
  scroll->SetVelocity({0, 800});
  loop.Frames(3);
  // Down alone, with no move or release: the press by itself must end the glide within its frame.
  uitest::Queue(PointerEvent::Type::Down, uitest::ScreenOf({0, 0}), 0);
  loop.Frame();
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
}

TEST_F(ScrollView, UnrestrictedGoesAnywhere) {
  scroll->movementType = ScrollRect::MovementType::Unrestricted;
  scroll->inertia = false;
  DragBy(-150);
  // Beyond the top by the full drag, without clamping, resistance or a spring back.
  EXPECT_NEAR(Y(), -150, 1e-3f);
}

}  // namespace
