/*
 * Exercises images and texts on a bare engine: sprite sizes, fill clamping, text measuring and
 * wrapping, and the rewriting of colour tags. The fixture's canvas works at one unit per pixel, so
 * the sizes set and expected below are plain numbers. Most checks read a component straight after
 * a setter, without running a frame; only the fitter check asks for a layout pass. The tag checks
 * use a static function and need no engine.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/EngineLoop.h"

namespace {

std::shared_ptr<Texture> Solid(int w, int h) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 255, 255, 255));
  return Texture::FromSurface(s, "solid");
}

// The loop is a member, so the engine and its empty scene exist before SetUp creates the canvas,
// and shut down when the fixture is destroyed.
class Widgets : public ::testing::Test {
 protected:
  void SetUp() override { canvas = uitest::MakeCanvas(); }
  EngineLoop loop;
  Canvas* canvas = nullptr;
};

TEST_F(Widgets, ImagesTakeTheirSpritesNativeSize) {
  RectTransform* rt = uitest::MakeRect("icon", canvas->transform(), {}, {10, 10});
  auto* img = rt->gameObject()->AddComponent<Image>();
  img->SetSprite(Sprite::FromTexture(Solid(128, 64), "wide"));
  img->SetNativeSize();
  EXPECT_EQ(rt->size(), Vec2(128, 64));
  Vec2 preferred;
  ASSERT_TRUE(img->PreferredSize(preferred));
  EXPECT_EQ(preferred, Vec2(128, 64));
  // A sprite of 200 px a unit shows at half its pixels.
  img->SetSprite(std::make_shared<Sprite>("dense", Solid(128, 64), IntRect{0, 0, 128, 64}, Vec2{0.5f, 0.5f}, 200.0f));
  // 128 x 64 pixels at 200 a unit halve to 64 x 32.
  img->SetNativeSize();
  EXPECT_EQ(rt->size(), Vec2(64, 32));
  // A bar's height set at run time.
  rt->SetHeight(184 * 0.5f);
  // Only the height changes, to 184 * 0.5 = 92; the width is still the 64 from the native size.
  EXPECT_EQ(rt->size(), Vec2(64, 92));
}

TEST_F(Widgets, FillAmountsStayBetweenZeroAndOne) {
  auto* img = uitest::MakeRect("bar", canvas->transform(), {}, {10, 10})->gameObject()->AddComponent<Image>();
  img->SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  img->SetFillAmount(-2);
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);
  // NaN compares false with every bound, so a clamp made only of comparisons could let it through;
  // it has to end as an empty fill.
  img->SetFillAmount(std::nanf(""));
  EXPECT_FLOAT_EQ(img->fillAmount(), 0);
}

TEST_F(Widgets, TextsMeasureTheirContentAndWrapAtTheirWidth) {
  RectTransform* rt = uitest::MakeRect("label", canvas->transform(), {}, {200, 50});
  auto* text = rt->gameObject()->AddComponent<Text>();
  text->fontSize = 30;
  text->SetText("Short");
  Vec2 shortSize;
  ASSERT_TRUE(text->PreferredSize(shortSize));
  text->SetText("A much longer line of words that cannot fit in two hundred units");
  Vec2 longSize;
  ASSERT_TRUE(text->PreferredSize(longSize));
  EXPECT_GT(shortSize.x, 0);
  EXPECT_GT(longSize.x, 200);             // unwrapped it is wide...
  EXPECT_GT(longSize.y, shortSize.y * 2);  // ...wrapped at 200 it takes several lines
  text->wrap = false;
  ASSERT_TRUE(text->PreferredSize(longSize));
  // Without wrapping, the long text is one line again, as tall as the short one to within a unit.
  EXPECT_NEAR(longSize.y, shortSize.y, 1);

  // A fitter sizes a wrapped text's box to it.
  text->wrap = true;
  auto* fit = rt->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  // No frame runs in this test, so the layout pass is called by hand before the box is read.
  UiLayout::Update();
  // Only the vertical fit is set, so the width stays at 200, the width the text wraps at.
  EXPECT_EQ(rt->size().x, 200);
  EXPECT_GT(rt->size().y, 2 * shortSize.y);
}

TEST(TextTags, ShortAndPaletteColoursAreWrittenOut) {
  EXPECT_EQ(Text::ExpandColorTags("<color=#fff>/1000</color>"), "<color=#FFFFFF>/1000</color>");
  EXPECT_EQ(Text::ExpandColorTags("x <color=gem>4</color> <color=#00f0ff>Gems</color>"),
            "x <color=#00E5FF>4</color> <color=#00F0FF>Gems</color>");
  // With four digits the last is the alpha, and each digit is doubled: 0, 0, 0, 8 becomes 00 00 00
  // 88.
  EXPECT_EQ(Text::ExpandColorTags("<color=#0008>half</color>"), "<color=#00000088>half</color>");
  // What is not a colour is left for the text layout to show as written.
  EXPECT_EQ(Text::ExpandColorTags("<color=nope>a</color> <color=#12"), "<color=nope>a</color> <color=#12");
  EXPECT_EQ(Text::ExpandColorTags("plain"), "plain");
}

}  // namespace
