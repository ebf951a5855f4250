/*
 * Loads XML layouts and checks the widget trees they build and the errors they report. Many tests
 * wrap a snippet in a layout named "shop", pass a list that collects errors, and then look widgets
 * up by path with LayoutLoader::Find. A problem with a single element or attribute is reported
 * while the rest still loads; a missing file or broken XML yields null. The include tests write
 * real files and point the static Assets roots at a scratch folder for as long as they run.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/io/Assets.h"
#include "platform/sys/Log.h"
#include "platform/ui/Animator.h"
#include "platform/ui/ButtonLook.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/EngineLoop.h"
#include "tests/support/TempDir.h"

namespace {
using Strings = std::vector<std::string>;

// Both parts must occur in the same line, so one error has to name the place and the problem
// together. When b is left out only a decides, since an empty string is found in any line.
bool AnyContains(const Strings& lines, const std::string& a, const std::string& b = {}) {
  for (const std::string& l : lines)
    if (l.find(a) != std::string::npos && l.find(b) != std::string::npos) return true;
  return false;
}

// Shown when a check fails, so the reported errors can be read beside the expected one.
std::string Joined(const Strings& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

class Loader : public ::testing::Test {
 protected:
  // These tests cause errors on purpose, and the echo would fill the test output with them. The
  // switch is static, so TearDown has to turn it on again.
  void SetUp() override { Log::SetEchoToStderr(false); }
  void TearDown() override { Log::SetEchoToStderr(true); }
  GameObject* Load(const std::string& body, Strings& errors) {
    return LayoutLoader::LoadText("shop", "<layout>\n" + body + "\n</layout>\n", nullptr, &errors);
  }
  EngineLoop loop;
};

struct BadCase {
  const char* name;
  const char* body;
  const char* where;   // "layouts/shop.xml:<line>"
  const char* widget;  // the widget path, or "" when the problem is not about one
  const char* what;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

// Loader already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class LoaderErrors : public Loader, public ::testing::WithParamInterface<BadCase> {};

TEST_P(LoaderErrors, NameTheLayoutTheLineAndTheWidget) {
  const BadCase& c = GetParam();
  Strings errors;
  GameObject* root = Load(c.body, errors);
  EXPECT_NE(root, nullptr) << "bad values fall back, the rest still loads";
  EXPECT_TRUE(AnyContains(errors, c.where, c.what)) << Joined(errors);
  // The widget's path and the problem must again share one line. Cases with no path in the table
  // skip this check.
  if (c.widget[0] != '\0') {
    EXPECT_TRUE(AnyContains(errors, std::string("widget '") + c.widget + "'", c.what)) << Joined(errors);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoaderErrors,
    ::testing::Values(
        BadCase{"unknown_element", "<group name=\"Root\">\n  <blob/>\n</group>", "shop.xml:3", "", "unknown element <blob>"},
        BadCase{"bad_size", "<group name=\"Root\">\n  <image name=\"Icon\" size=\"big\"/>\n</group>", "shop.xml:3",
                "Root/Icon", "size"},
        BadCase{"unknown_attribute", "<group name=\"Root\">\n  <text name=\"Txt\" colour=\"red\"/>\n</group>",
                "shop.xml:3", "Root/Txt", "no attribute 'colour'"},
        BadCase{"bad_colour", "<panel name=\"Root\" color=\"#12\"/>", "shop.xml:2", "Root", "bad colour '#12'"},
        BadCase{"bad_anchor", "<panel name=\"Root\" anchor=\"middle\"/>", "shop.xml:2", "Root", "unknown anchor"},
        BadCase{"layout_attribute_without_layout", "<group name=\"Root\" spacing=\"4\"/>", "shop.xml:2", "Root",
                "layout attributes without layout"},
        BadCase{"missing_clip", "<group name=\"Root\">\n  <animator><state name=\"A\" clip=\"Nope\"/></animator>\n</group>",
                "shop.xml:3", "", "missing clip 'Nope'"},
        BadCase{"transition_to_nowhere",
                "<group name=\"Root\">\n  <animator><state name=\"A\"/><transition to=\"B\" trigger=\"Go\"/></animator>\n"
                "</group>",
                "shop.xml:3", "", "missing state 'B'"},
        BadCase{"bad_key", "<clip name=\"C\"><track property=\"scale\"><key t=\"x\" v=\"1\"/></track></clip>\n<group/>",
                "shop.xml:2", "", "bad key"},
        BadCase{"two_roots", "<group name=\"A\"/>\n<group name=\"B\"/>", "shop.xml:3", "", "one root widget"}));

TEST_F(Loader, AMissingFileOrBrokenXmlGivesNothing) {
  Strings errors;
  EXPECT_EQ(LayoutLoader::Load("NoSuchScreen", nullptr, &errors), nullptr);
  EXPECT_TRUE(AnyContains(errors, "NoSuchScreen")) << Joined(errors);
  // A name that climbs out of the folder is refused for its form, with an error other than that of
  // a missing file.
  EXPECT_EQ(LayoutLoader::Load("../settings", nullptr, &errors), nullptr);
  EXPECT_TRUE(AnyContains(errors, "not a plain file name")) << Joined(errors);
  // The group is not closed, so the load fails as a whole and no partial tree comes back.
  EXPECT_EQ(LayoutLoader::LoadText("broken", "<layout><group></layout>", nullptr, &errors), nullptr);
  EXPECT_FALSE(errors.empty());
}

TEST_F(Loader, MissingWidgetsAreErrorsNamingTheLayoutAndTheWidget) {
  Strings errors;
  GameObject* root = Load("<canvas name=\"ShopUI\"><group name=\"Top\"><text name=\"TxtGold\"/></group></canvas>", errors);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  // Capture starts before the lookups, because Find reports a missing widget to the log and not to
  // the errors list.
  Log::StartCapture();
  // Paths for Find start below the root, so "ShopUI" is left out.
  EXPECT_NE(LayoutLoader::Find(root, "Top/TxtGold"), nullptr);
  EXPECT_EQ(LayoutLoader::Find(root, "Top/TxtGem"), nullptr);
  EXPECT_TRUE(Log::CapturedContains("Layout 'shop': no widget 'Top/TxtGem'"));
}

TEST_F(Loader, BuildsTheWidgetsItNames) {
  Strings errors;
  GameObject* root = Load(R"(
<canvas name="Menu" match="1" order="5" layer="UI">
  <group name="Faded" alpha="0.5" interactable="false" anchor="stretch"/>
  <button name="btnPlay" text="PLAY" style="blue" anchor="bottom" pos="0 40" size="300 100"/>
  <scroll name="List" size="400 300" horizontal="false" vertical="true" movement="clamped">
    <content layout="grid" cell="100 100" columns="3" fitHeight="preferred">
      <panel name="A"/><panel name="B"/><panel name="C"/><panel name="D"/>
    </content>
  </scroll>
  <image name="Bar" fill="0.25" fillMethod="horizontal" fillOrigin="right"/>
</canvas>)",
                          errors);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  // The name passed to LoadText stays with the tree; Find uses it to say which layout lacks a
  // widget.
  EXPECT_EQ(LayoutLoader::LayoutNameOf(root), "shop");
  auto* canvas = root->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->sortingOrder, 5);
  EXPECT_EQ(canvas->sortingLayerName, "UI");
  ASSERT_NE(root->GetComponent<CanvasScaler>(), nullptr);
  EXPECT_FLOAT_EQ(root->GetComponent<CanvasScaler>()->matchWidthOrHeight, 1);

  GameObject* faded = LayoutLoader::Find(root, "Faded");
  // Alpha and interactable live on a CanvasGroup, which the loader adds to the plain group.
  ASSERT_NE(faded->GetComponent<CanvasGroup>(), nullptr);
  EXPECT_FLOAT_EQ(faded->GetComponent<CanvasGroup>()->alpha, 0.5f);
  EXPECT_FALSE(faded->GetComponent<CanvasGroup>()->interactable);

  GameObject* play = LayoutLoader::Find(root, "btnPlay");
  ASSERT_NE(play->GetComponent<Image>(), nullptr);
  // The image has to be a raycast target, or the pointer would not land on the button.
  EXPECT_TRUE(play->GetComponent<Image>()->raycastTarget);
  ASSERT_NE(play->GetComponent<ButtonLook>(), nullptr);
  // The button's text attribute becomes a child widget named Text.
  GameObject* label = LayoutLoader::Find(root, "btnPlay/Text");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->GetComponent<Text>()->text(), "PLAY");
  EXPECT_EQ(static_cast<RectTransform*>(play->transform())->size(), Vec2(300, 100));

  auto* scroll = LayoutLoader::Find(root, "List")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_FALSE(scroll->horizontal);
  EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
  // The XML puts content directly inside scroll, but the loader places a clipping Viewport between
  // them, so the path has one step more than the markup.
  GameObject* content = LayoutLoader::Find(root, "List/Viewport/Content");
  ASSERT_NE(content, nullptr);
  EXPECT_EQ(scroll->content.Get(), content->transform());
  EXPECT_NE(LayoutLoader::Find(root, "List/Viewport")->GetComponent<RectMask2D>(), nullptr);
  EXPECT_NE(content->GetComponent<GridLayoutGroup>(), nullptr);
  // D is the fourth panel, which three columns push into a second row.
  EXPECT_NE(LayoutLoader::Find(root, "List/Viewport/Content/D"), nullptr);
  // Laid out at once: two rows of 100.
  EXPECT_FLOAT_EQ(static_cast<RectTransform*>(content->transform())->size().y, 200);

  // A fill attribute makes the image a Filled one, and for a horizontal fill "right" is stored as
  // origin 1.
  auto* bar = LayoutLoader::Find(root, "Bar")->GetComponent<Image>();
  EXPECT_EQ(bar->type, ImageType::Filled);
  EXPECT_EQ(bar->fillMethod, FillMethod::Horizontal);
  EXPECT_EQ(bar->fillOrigin, 1);
  EXPECT_FLOAT_EQ(bar->fillAmount(), 0.25f);
}

TEST_F(Loader, InsetsKeepEdgesAwayFromTheParentsEdges) {
  Strings errors;
  // An inset lists left, top, right, bottom and counts only on sides the anchor touches. Fill gets
  // 1000 - 10 - 30 = 960 by 500 - 20 - 40 = 440.
  GameObject* root = Load(R"(
<group name="Root" size="1000 500">
  <panel name="Fill" anchor="stretch" inset="10 20 30 40"/>
  <panel name="TopBar" anchor="top-stretch" inset="10 20 30 0" size="0 60"/>
  <panel name="Corner" anchor="bottom-right" inset="0 0 30 40" size="50 50"/>
  <panel name="Middle" anchor="center" inset="10 20 30 40" size="50 50"/>
</group>)",
                          errors);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  // The path must exist, because the result of Find is used without a check.
  auto rt = [&](const char* path) { return static_cast<RectTransform*>(LayoutLoader::Find(root, path)->transform()); };
  // Corners in the parent's space (its pivot at the centre: x -500..500, y -250..250).
  auto corners = [&](const char* path) {
    // localPosition is where the pivot lies, and rect counts from the pivot, so their sum is the
    // lower-left corner.
    const RectTransform* r = rt(path);
    const Rect rect = r->rect();
    const Vec2 p = r->localPosition();
    return Rect{p.x + rect.x, p.y + rect.y, rect.width, rect.height};
  };
  EXPECT_EQ(corners("Fill"), (Rect{-490, -210, 960, 440}));
  // The bar's top edge is 250 - 20 = 230; less its height of 60, the bottom lies at 170.
  EXPECT_EQ(corners("TopBar"), (Rect{-490, 170, 960, 60}));
  // The right edge is 500 - 30 = 470, less a width of 50 gives 420; the bottom is -250 + 40 =
  // -210.
  EXPECT_EQ(corners("Corner"), (Rect{420, -210, 50, 50}));
  // A centred widget touches no edge, so its inset has no effect.
  EXPECT_EQ(corners("Middle"), (Rect{-25, -25, 50, 50}));
}

// A view anchored to an edge has its pivot there; its window still covers it exactly.
TEST_F(Loader, AScrollViewsWindowFillsItWhereverItsPivotIs) {
  Strings errors;
  GameObject* root = Load(R"(
<group name="Root" size="1000 500">
  <scroll name="Strip" anchor="top-stretch" size="0 300" horizontal="true" vertical="false">
    <content anchor="left-stretch" size="1500 0"/>
  </scroll>
  <scroll name="Side" anchor="bottom-left" size="200 240"/>
</group>)",
                          errors);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  // World corners allow a comparison index by index even when the two pivots differ. Side has no
  // content element, yet it still gets a Viewport.
  for (const char* view : {"Strip", "Side"}) {
    const auto* scroll = static_cast<RectTransform*>(LayoutLoader::Find(root, view)->transform());
    const auto* window = static_cast<RectTransform*>(LayoutLoader::Find(root, std::string(view) + "/Viewport")->transform());
    const std::array<Vec2, 4> outer = scroll->GetWorldCorners();
    const std::array<Vec2, 4> inner = window->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(inner[i].x, outer[i].x, 1e-3f) << view << " corner " << i;
      EXPECT_NEAR(inner[i].y, outer[i].y, 1e-3f) << view << " corner " << i;
    }
  }
}

TEST_F(Loader, AnimatorsComeFromTheLayoutOrTheSharedFiles) {
  Strings errors;
  // A clip may stand beside the root widget without counting as a second root. Own defines its
  // states here and refers to that clip by name, while Popup names a controller that this text
  // does not define.
  GameObject* root = Load(R"(
<clip name="Grow" length="0.4"><track property="scale"><key t="0" v="0"/><key t="0.4" v="1"/></track></clip>
<canvas name="C">
  <group name="Popup"><animator controller="popup"/></group>
  <group name="Own"><animator entry="In"><state name="In" clip="Grow"/><state name="Blink" loop="true" length="1"/></animator></group>
</canvas>)",
                          errors);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  auto* popup = LayoutLoader::Find(root, "Popup")->GetComponent<Animator>();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->currentStateName(), "Popup");
  EXPECT_EQ(popup->updateMode, Animator::UpdateMode::UnscaledTime);
  // The length is read with no frame in between, so Play must switch the state at once.
  EXPECT_TRUE(popup->Play("PopdownSystems"));
  EXPECT_NEAR(popup->currentStateLength(), 0.333f, 1e-5f);
  auto* own = LayoutLoader::Find(root, "Own")->GetComponent<Animator>();
  EXPECT_EQ(own->currentStateName(), "In");
  // The state In gives no length, so it takes the 0.4 of its clip Grow.
  EXPECT_FLOAT_EQ(own->currentStateLength(), 0.4f);
}

// Includes read real files: a scratch assets folder holds them.
class LoaderFiles : public Loader {
 protected:
  // The layouts folder must exist before Write is called, because an ofstream does not create
  // directories.
  void SetUp() override {
    Loader::SetUp();
    dir = TempDir::Make("layout_files");
    std::filesystem::create_directories(dir + "/layouts");
    Assets::SetRoots({dir});
  }
  void TearDown() override {
    // The roots are static, so they must not go on pointing at the scratch folder once this test
    // is over.
    Assets::SetRoots({});
    Loader::TearDown();
  }
  void Write(const std::string& name, const std::string& text) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before a test loads it.
    std::ofstream(dir + "/layouts/" + name + ".xml") << text;
  }
  std::string dir;
};

TEST_F(LoaderFiles, IncludesBuildAnotherLayoutInPlace) {
  Write("currency", "<layout><panel name=\"Currency\" size=\"400 80\"><text name=\"TxtGold\" text=\"0\"/></panel></layout>");
  // The name and anchor on the include replace those of the included root: Currency is found as
  // Bar, and "top" gives an anchorMin of (0.5, 1).
  Write("menu", "<layout><canvas name=\"Menu\"><include layout=\"currency\" name=\"Bar\" anchor=\"top\"/></canvas></layout>");
  Strings errors;
  GameObject* root = LayoutLoader::Load("menu", nullptr, &errors);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  GameObject* gold = LayoutLoader::Find(root, "Bar/TxtGold");
  ASSERT_NE(gold, nullptr);
  // A widget from an include keeps the name of the layout it was written in, not that of menu.
  EXPECT_EQ(LayoutLoader::LayoutNameOf(gold), "currency");
  EXPECT_EQ(static_cast<RectTransform*>(gold->transform()->parent())->anchorMin(), Vec2(0.5f, 1));
}

TEST_F(LoaderFiles, AnIncludeCycleIsAnError) {
  // Loading a leads to b, which asks for a again; without a check this would recurse without end.
  // The error names b.xml, where the circle closes, and the widgets around it are still returned.
  Write("a", "<layout><group name=\"A\"><include layout=\"b\"/></group></layout>");
  Write("b", "<layout><group name=\"B\"><include layout=\"a\"/></group></layout>");
  Strings errors;
  GameObject* root = LayoutLoader::Load("a", nullptr, &errors);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(AnyContains(errors, "layouts/b.xml", "includes itself")) << Joined(errors);
}

TEST_F(Loader, TheGalleryLoadsWithoutErrors) {
  Strings errors;
  GameObject* root = LayoutLoader::Load("gallery", nullptr, &errors);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(errors.empty()) << Joined(errors);
  // Ties the gallery layout to this test: its list must keep an Item12 at this path.
  EXPECT_NE(LayoutLoader::Find(root, "Sections/ScrollSection/List/Viewport/Content/Item12"), nullptr);
}

}  // namespace

namespace {
// A copied screen must refer to its own parts. If the copy's ScrollRect kept the content and
// viewport of the original, scrolling the copy would move the widgets of the other screen.
TEST(LayoutCopies, ACopiedScreenWorksOnItsOwnWidgets) {
  EngineLoop loop;
  GameObject* root = LayoutLoader::LoadText("card", R"(
<layout><canvas name="C"><scroll name="List" size="400 300"><content><panel name="Row" size="400 900"/></content></scroll></canvas></layout>)");
  ASSERT_NE(root, nullptr);
  GameObject* copy = GameObject::Instantiate(root);
  auto* scroll = LayoutLoader::Find(copy, "List")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  // Both sides are pointers, and the right one is looked up under copy, so a reference still aimed
  // at root fails here.
  EXPECT_EQ(scroll->content.Get(), LayoutLoader::Find(copy, "List/Viewport/Content")->transform());
  EXPECT_EQ(scroll->viewport.Get(), LayoutLoader::Find(copy, "List/Viewport")->transform());
  auto* rt = static_cast<RectTransform*>(LayoutLoader::Find(copy, "List")->transform());
  EXPECT_EQ(rt->size(), Vec2(400, 300));
}
}  // namespace
