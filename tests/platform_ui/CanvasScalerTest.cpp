/*
 * Checks how a screen size and a reference size become one canvas scale, first as plain arithmetic
 * and then on a live canvas. The table cases call the static MatchScale and need no scene. The
 * last test builds a canvas with a scaler and a stretched child and runs a frame after changing
 * the match, because the frame carries the setting through to the rectangles.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineLoop.h"

namespace {

// A match of 0 lets the width decide and 1 the height; wantScale is screen pixels per canvas unit.
struct ScaleCase {
  const char* name;
  Vec2 screen;
  float match;
  float wantScale;
  Vec2 wantCanvas;  // canvas units across and up the screen
};

// GoogleTest finds this overload by argument type and prints the case's name instead of its raw
// bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }

class ScalerArithmetic : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScalerArithmetic, ScalesByWidthHeightOrABlend) {
  const ScaleCase& c = GetParam();
  const float s = CanvasScaler::MatchScale(c.screen, {1920, 1080}, c.match);
  EXPECT_NEAR(s, c.wantScale, 1e-4f);
  EXPECT_NEAR(c.screen.x / s, c.wantCanvas.x, 0.05f);
  EXPECT_NEAR(c.screen.y / s, c.wantCanvas.y, 0.05f);
}

// In wide_width 2400 / 1920 gives 1.25, so the canvas is 2400 / 1.25 = 1920 by 1080 / 1.25 = 864.
// A match of 3 gives the same result as 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScalerArithmetic,
    ::testing::Values(
        ScaleCase{"reference_size", {1920, 1080}, 0, 1, {1920, 1080}},
        ScaleCase{"same_aspect_width", {1280, 720}, 0, 2.0f / 3.0f, {1920, 1080}},
        ScaleCase{"same_aspect_height", {1280, 720}, 1, 2.0f / 3.0f, {1920, 1080}},
        // A wide phone (20:9): width keeps 1920 across, height keeps 1080 up.
        ScaleCase{"wide_width", {2400, 1080}, 0, 1.25f, {1920, 864}},
        ScaleCase{"wide_height", {2400, 1080}, 1, 1.0f, {2400, 1080}},
        // A tablet (4:3): height match shows less width than the reference.
        ScaleCase{"tablet_width", {2048, 1536}, 0, 2048.0f / 1920.0f, {1920, 1440}},
        ScaleCase{"tablet_height", {2048, 1536}, 1, 1536.0f / 1080.0f, {1440, 1080}},
        // Half way is the geometric mean of the two scales.
        ScaleCase{"tablet_half", {2048, 1536}, 0.5f, 1.2316f, {1662.8f, 1247.1f}},
        ScaleCase{"match_clamped_above_one", {2400, 1080}, 3, 1.0f, {2400, 1080}}));

TEST(CanvasScaler, ConstantPixelSizeUsesItsFactor) {
  CanvasScaler s;
  s.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  s.scaleFactor = 2;
  EXPECT_FLOAT_EQ(s.ScaleFactorFor({1280, 720}), 2);
}

// A zero width would make the ratio 0 or divide by zero; both cases fall back to 1, so a caller
// can still divide by the scale.
TEST(CanvasScaler, DegenerateSizesScaleByOne) {
  EXPECT_FLOAT_EQ(CanvasScaler::MatchScale({0, 720}, {1920, 1080}, 0), 1);
  EXPECT_FLOAT_EQ(CanvasScaler::MatchScale({1280, 720}, {0, 1080}, 0), 1);
}

TEST(CanvasScaler, SwitchingTheMatchAtRunTimeResizesTheCanvasAndItsChildren) {
  EngineLoop loop;
  Screen::SetSize(2400, 1080);
  GameObject* go = GameObject::Create("Canvas");
  go->AddComponent<RectTransform>();
  auto* canvas = go->AddComponent<Canvas>();
  canvas->renderMode = CanvasRenderMode::ScreenOverlay;
  auto* scaler = go->AddComponent<CanvasScaler>();
  GameObject* full = GameObject::Create("full", go->transform());
  auto* rt = full->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  // With anchors at opposite corners and no size delta the child is exactly as large as its
  // canvas.
  rt->SetSizeDelta({});

  loop.Frame();
  EXPECT_EQ(canvas->rectTransform()->size(), Vec2(1920, 864));
  EXPECT_EQ(rt->size(), Vec2(1920, 864));
  scaler->matchWidthOrHeight = 1;  // a full-screen popup opens
  loop.Frame();
  EXPECT_EQ(canvas->rectTransform()->size(), Vec2(2400, 1080));
  EXPECT_EQ(rt->size(), Vec2(2400, 1080));
  // Either way the canvas covers the screen exactly.
  EXPECT_NEAR(canvas->WorldToScreen(rt->GetWorldCorners()[1]).x, 0, 1e-3f);
  EXPECT_NEAR(canvas->WorldToScreen(rt->GetWorldCorners()[3]).x, 2400, 1e-2f);
  // The size was set through a static call, so 1280 x 720 is put back before the test ends.
  Screen::SetSize(1280, 720);
}

}  // namespace
