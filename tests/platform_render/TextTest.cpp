// Colour tags, measuring (headless, from the installed font), wrapping and drawing text.
#include <filesystem>

#include "platform/render/FontLibrary.h"
#include "platform/render/Graphics.h"
#include "platform/render/IDrawable.h"
#include "platform/render/TextLayout.h"
#include "tests/platform_render/RenderFixture.h"

namespace {
struct TagCase {
  const char* text;
  std::vector<std::pair<std::string, std::string>> runs;  // text, colour as #RRGGBBAA
};

// A hash, four two-digit bytes and the terminator take 10 characters, so the buffer has room to
// spare.
std::string Hex(Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c.R8(), c.G8(), c.B8(), c.A8());
  return buf;
}

// Short colours double each digit, so #0f08 becomes 00FF0088. A closing tag returns to the
// enclosing colour, not to the base one. Neighbouring runs of equal colour merge, and empty runs
// are left out, so a tag at the very end adds nothing. When an opening tag is rejected, its
// closing tag has nothing to close and stays as text too.
TEST(TextTags, ResolveIntoColouredRuns) {
  const std::string W = "#FFFFFFFF";
  const TagCase cases[] = {
      {"plain text", {{"plain text", W}}},
      {"", {}},
      {"a <color=#ff0000>red</color> b", {{"a ", W}, {"red", "#FF0000FF"}, {" b", W}}},
      {"<color=#fff>/</color>1000", {{"/1000", W}}},  // white on white merges
      {"<color=#01ff03>Stage</color>", {{"Stage", "#01FF03FF"}}},
      {"<color=#00ff0080>half</color>", {{"half", "#00FF0080"}}},
      {"<color=#0f08>short alpha</color>", {{"short alpha", "#00FF0088"}}},
      {"<color=\"#0000ff\">quoted</color>", {{"quoted", "#0000FFFF"}}},
      {"<color=yellow>named</color>", {{"named", "#FFFF00FF"}}},
      {"<color=#ff0000>r<color=#00ff00>g</color>r</color>",
       {{"r", "#FF0000FF"}, {"g", "#00FF00FF"}, {"r", "#FF0000FF"}}},
      {"<color=#ff0000>to the end", {{"to the end", "#FF0000FF"}}},
      {"tag at the end<color=#ff0000>", {{"tag at the end", W}}},
      // Malformed or unknown: kept as written.
      {"<color=#12>x</color>", {{"<color=#12>x</color>", W}}},
      {"<color=#zzzzzz>x", {{"<color=#zzzzzz>x", W}}},
      {"<color=>x", {{"<color=>x", W}}},
      {"<color=#ff0000 x", {{"<color=#ff0000 x", W}}},
      {"<color=#ff0000<b>x", {{"<color=#ff0000<b>x", W}}},
      {"stray</color> close", {{"stray</color> close", W}}},
      {"<b>bold</b> <size=40>big</size>", {{"<b>bold</b> <size=40>big</size>", W}}},
      {"<color=nosuchname>x</color>", {{"<color=nosuchname>x</color>", W}}},
      {"a < b > c", {{"a < b > c", W}}},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto runs = TextLayout::ParseTags(c.text, Color::White());
    // A count that differs stops the test here, before the loop could index past the expected
    // runs.
    ASSERT_EQ(runs.size(), c.runs.size());
    for (size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].first);
      EXPECT_EQ(Hex(runs[i].color), c.runs[i].second);
    }
  }
}

// A colour without alpha digits counts as fully opaque, so the tagged run ends up at 1 * 0.5, the
// same as the untagged one.
TEST(TextTags, TagAlphaMultipliesTheBaseAlphaAndStrippingKeepsTheText) {
  const auto runs = TextLayout::ParseTags("<color=#ff0000>x</color>y", Color(1, 1, 1, 0.5f));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_NEAR(runs[0].color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(runs[1].color.a, 0.5f, 1e-3f);
  EXPECT_EQ(TextLayout::StripTags("You don't have enough <color=#00f0ff>Gems</color>!"), "You don't have enough Gems!");
  // #bad is three valid hex digits and therefore a real colour, so the tag is removed; #12 has too
  // few digits and stays in the text.
  EXPECT_EQ(TextLayout::StripTags("<color=#bad>broken"), "broken");
  EXPECT_EQ(TextLayout::StripTags("<color=#12>kept"), "<color=#12>kept");
}

class TextTest : public RenderFixture {};

TEST_F(TextTest, MeasuresHeadlessFromTheInstalledFont) {
  ASSERT_TRUE(FontLibrary::Available()) << "the build copies the font into the generated assets";
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);  // no window, no video: measuring still works
  TextStyle style;
  style.fontSize = 32;
  const Vec2 gold = TextLayout::Measure("Gold", style);
  const Vec2 goldCoins = TextLayout::Measure("Gold coins", style);
  EXPECT_GT(gold.x, 30);
  // The six further characters must add more than 50 px at size 32, so a measurement that stops at
  // the space would fail.
  EXPECT_GT(goldCoins.x, gold.x + 50);
  // Height comes from the line and not from the letters in it; the next two checks hold it between
  // 1 and 1.5 times the font size.
  EXPECT_FLOAT_EQ(gold.y, goldCoins.y);
  EXPECT_GE(gold.y, 32);
  EXPECT_LE(gold.y, 48);
  // A bigger size measures bigger; bold is wider.
  TextStyle big = style;
  big.fontSize = 64;
  // Twice the size should give about twice the width; 1.8 leaves room for rounding in the glyph
  // widths.
  EXPECT_GT(TextLayout::Measure("Gold", big).x, gold.x * 1.8f);
  TextStyle bold = style;
  bold.bold = true;
  EXPECT_GT(TextLayout::Measure("Gold coins", bold).x, goldCoins.x);
}

TEST_F(TextTest, TagsTakeNoWidth) {
  TextStyle style;
  // The comparison is exact, so a tag may not shift the width even by a fraction of a pixel.
  EXPECT_EQ(TextLayout::Measure("<color=#ffae00>1,250 Coins</color>", style).x,
            TextLayout::Measure("1,250 Coins", style).x);
  EXPECT_EQ(TextLayout::Measure("+120 <color=#ffffff>every day</color>", style).x,
            TextLayout::Measure("+120 every day", style).x);
  // A malformed tag is text, so it is measured.
  EXPECT_GT(TextLayout::Measure("<color=#12>x", style).x, TextLayout::Measure("x", style).x);
}

TEST_F(TextTest, WrappingAndLineBreaksAddLines) {
  TextStyle style;
  style.fontSize = 24;
  const std::string text = "Do you want to spend 50 Gems to get 5000 Coins?";
  const Vec2 one = TextLayout::Measure(text, style);
  // The third argument is the width to wrap at. Without it the text stays on one line, which the
  // check of one.y against the line height confirms.
  const Vec2 wrapped = TextLayout::Measure(text, style, 200);
  EXPECT_GT(wrapped.y, one.y * 2.5f);
  EXPECT_LE(wrapped.x, 200);
  const float line = TextLayout::LineHeight(style);
  EXPECT_FLOAT_EQ(one.y, line);
  EXPECT_FLOAT_EQ(TextLayout::Measure("Resume previous\nprogress ?", style).y, 2 * line);
  // Empty text still takes one line of height but no width, unlike text measured without a font,
  // which is zero both ways.
  EXPECT_FLOAT_EQ(TextLayout::Measure("", style).y, line);
  EXPECT_FLOAT_EQ(TextLayout::Measure("", style).x, 0);
  // No wrapping asked: one line whatever the width.
  TextStyle noWrap = style;
  noWrap.wrap = false;
  EXPECT_FLOAT_EQ(TextLayout::Measure(text, noWrap, 200).y, line);
  // Line spacing scales the step between lines.
  TextStyle spaced = style;
  spaced.lineSpacing = 1.5f;
  // The spacing applies to both lines, the last included: 2 * 1.5 = 3 line heights. Scaling only
  // the gap between them would give 2.5, well outside the tolerance.
  EXPECT_NEAR(TextLayout::Measure("a\nb", spaced).y, 3 * line, 1.0f);
}

TEST_F(TextTest, WrapBreaksBetweenWordsAndInsideWordsTooLongForTheBox) {
  TextStyle style;
  style.fontSize = 20;
  const float wordWidth = TextLayout::Measure("Gems", style).x;
  // A box of one and a half words fits one word but not two. Each line must then be exactly
  // "Gems", so the space at a break is dropped.
  const auto lines = TextLayout::Lines("Gems Gems Gems", style, wordWidth * 1.5f);
  ASSERT_EQ(lines.size(), 3u);
  for (const TextLine& l : lines) {
    ASSERT_EQ(l.runs.size(), 1u);
    EXPECT_EQ(l.runs[0].text, "Gems");
  }
  // The word is wider than the box and has no space, so it has to be split between letters.
  // Joining the pieces afterwards proves that no letter is lost, repeated or given a hyphen.
  const auto broken = TextLayout::Lines("Supercalifragilistic", style, wordWidth);
  ASSERT_GT(broken.size(), 2u);
  std::string joined;
  for (const TextLine& l : broken) {
    EXPECT_LE(l.width, wordWidth);
    for (const TextRun& r : l.runs) joined += r.text;
  }
  EXPECT_EQ(joined, "Supercalifragilistic");
  // Colours survive wrapping.
  const auto coloured = TextLayout::Lines("<color=#ff0000>Gems Gems</color> Gems", style, wordWidth * 1.5f);
  ASSERT_EQ(coloured.size(), 3u);
  EXPECT_EQ(coloured[1].runs[0].color, Color(1, 0, 0));
  EXPECT_EQ(coloured[2].runs[0].color, Color::White());
}

TEST_F(TextTest, AnOutlineAddsItsWidthAroundTheText) {
  TextStyle style;
  const Vec2 plain = TextLayout::Measure("Stage 3", style);
  style.outline = true;
  style.outlineWidth = 3;
  const Vec2 outlined = TextLayout::Measure("Stage 3", style);
  // The outline adds its width on both sides, so 3 px makes the text 2 * 3 = 6 px wider and
  // higher.
  EXPECT_FLOAT_EQ(outlined.x, plain.x + 6);
  EXPECT_FLOAT_EQ(outlined.y, plain.y + 6);
}

// Draws one text in a box given in screen pixels for as long as the object lives. It registers
// itself by raw pointer once its members are set and unregisters on destruction, so it must not
// outlive the render system.
class TextBox : public IDrawable {
 public:
  TextBox(std::string text, TextStyle style, Vec2 at, Vec2 size)
      : text_(std::move(text)), style_(style), at_(at), size_(size) {
    RenderSystem::Register(this);
  }
  ~TextBox() override { RenderSystem::Unregister(this); }
  int SortingLayerValue() const override { return 0; }
  int SortingOrder() const override { return 0; }
  bool IsVisible() const override { return true; }
  void Draw() override { TextLayout::Draw(text_, style_, at_, size_); }

 private:
  std::string text_;
  TextStyle style_;
  Vec2 at_, size_;
};

// Counts pixels close to a colour inside a rectangle.
int CountNear(const Pixels& px, int x0, int y0, int x1, int y1, Rgba want) {
  // The right and bottom bounds are excluded, and the rectangle must lie within the frame because
  // At does not check its coordinates. The tolerance of 40 skips most soft edge pixels, so it is
  // mainly the solid parts of the glyphs that count.
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (IsNear(px.At(x, y), want, 40)) ++n;
  return n;
}

TEST_F(TextTest, DrawsEachRunInItsColourAlignedInTheBox) {
  TextStyle style;
  style.fontSize = 40;
  // The box spans y 40..140, so the line is centred on y 90. At size 40 it is at most about 60 px
  // high, which keeps it clear of the bands above 55 and below 125 checked at the end.
  style.align = TextAlign::MiddleLeft;
  TextBox box("<color=#ff0000>MM</color>WW", style, {10, 40}, {300, 100});
  auto px = Draw();
  const float mm = TextLayout::Measure("MM", style).x;
  // The red run should end at this column. The zero counts stay 2 px away from it, since a glyph's
  // soft edge may reach slightly past its measured width.
  const int split = 10 + static_cast<int>(mm);
  EXPECT_GT(CountNear(*px, 10, 40, split, 140, {255, 0, 0, 255}), 100);
  EXPECT_EQ(CountNear(*px, split + 2, 40, 310, 140, {255, 0, 0, 255}), 0);
  EXPECT_GT(CountNear(*px, split, 40, 310, 140, {255, 255, 255, 255}), 100);
  EXPECT_EQ(CountNear(*px, 10, 40, split - 2, 140, {255, 255, 255, 255}), 0);
  // Middle alignment: nothing far above or below the line.
  EXPECT_EQ(CountNear(*px, 0, 0, 320, 55, {255, 255, 255, 255}), 0);
  EXPECT_EQ(CountNear(*px, 0, 125, 320, 180, {255, 255, 255, 255}), 0);
}

TEST_F(TextTest, RightAlignmentEndsAtTheBoxEdge) {
  TextStyle style;
  style.fontSize = 30;
  style.align = TextAlign::UpperRight;
  TextBox box("IIII", style, {0, 0}, {300, 60});
  auto px = Draw();
  // The text must reach into the last 50 columns of the box, leave the left part empty, and put
  // nothing at or beyond its right edge at x 300.
  EXPECT_GT(CountNear(*px, 250, 0, 300, 60, {255, 255, 255, 255}), 20);
  EXPECT_EQ(CountNear(*px, 0, 0, 200, 180, {255, 255, 255, 255}), 0);
  EXPECT_EQ(CountNear(*px, 300, 0, 320, 180, {255, 255, 255, 255}), 0);
}

TEST_F(TextTest, AMissingFontIsLoggedAndTextMeasuresEmpty) {
  const auto empty = ScratchDir();
  // The new root is an empty folder. The loaded font and the cached layouts are dropped as well,
  // so that measuring has to look for the font file again.
  Assets::SetRoots({empty.string()});
  FontLibrary::Shutdown();
  TextLayout::ClearCaches();
  Log::StartCapture();
  TextStyle style;
  EXPECT_EQ(TextLayout::Measure("Gold", style).x, 0);
  EXPECT_EQ(TextLayout::Measure("Gold", style).y, 0);
  EXPECT_TRUE(Log::CapturedContains("is missing"));
  TextBox box("Gold", style, {0, 0}, {320, 180});
  auto px = Draw();  // draws nothing, and does not fail
  EXPECT_TRUE(Near(px->At(160, 90), {0, 0, 0, 255}));
  // Puts the default roots back and drops the failed state, since later tests in the same process
  // need the font. The checks above are EXPECTs, so a failing one does not skip this step.
  Assets::SetRoots({});
  FontLibrary::Shutdown();
  TextLayout::ClearCaches();
  EXPECT_TRUE(FontLibrary::Available());
}
}  // namespace
