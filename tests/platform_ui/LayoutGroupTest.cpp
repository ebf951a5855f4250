/*
 * Checks where layout groups put their children and how large they make them. A test builds a box
 * with a group and some children, sets the group's fields and has the layout updated before it
 * reads positions. Positions are compared as top-left corners with y growing down, so expected
 * values read as padding plus sizes plus spacing. Most tests call UiLayout::Update directly; one
 * runs frames, to show that a frame arranges too.
 */
#include <gtest/gtest.h>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/EngineLoop.h"

namespace {

// The top-left corner of a child, measured from its parent's top-left corner (x right, y down).
Vec2 TopLeftInParent(const RectTransform& child) {
  // The cast is unchecked, so the parent must be a RectTransform. Rects count from their own
  // pivot, so position plus rect.x is the left edge in the parent's space. With centred pivots, a
  // 100 x 40 child at (-90, 210) in a 300 x 500 parent gives -90 - 50 + 150 = 10 across and 250 -
  // (210 - 20 + 40) = 20 down.
  const RectTransform* parent = static_cast<const RectTransform*>(child.parent());
  const Rect pr = parent->rect();
  const Rect r = child.rect();
  const Vec2 p = child.localPosition();
  return {p.x + r.x - pr.x, (pr.y + pr.height) - (p.y + r.y + r.height)};
}

class Layouts : public ::testing::Test {
 protected:
  void SetUp() override { canvas = uitest::MakeCanvas(); }
  RectTransform* Box(Vec2 size) { return uitest::MakeRect("box", canvas->transform(), {}, size); }
  // Makes c0, c1 and so on in the order given; the groups place children in that order, so the
  // index tells the slot.
  std::vector<RectTransform*> Children(RectTransform* parent, std::initializer_list<Vec2> sizes) {
    std::vector<RectTransform*> out;
    int i = 0;
    for (Vec2 s : sizes) out.push_back(uitest::MakeRect(std::string("c").append(std::to_string(i++)), parent, {}, s));
    return out;
  }
  EngineLoop loop;
  Canvas* canvas = nullptr;
};

TEST_F(Layouts, VerticalStacksWithPaddingAndSpacingAndSkipsInactiveChildren) {
  RectTransform* box = Box({300, 500});
  auto* v = box->gameObject()->AddComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: children start at x 10 and y 20, and the preferred
  // width is 10 + 100 + 10 = 120.
  v->padding = {10, 10, 20, 0};
  v->spacing = 5;
  auto kids = Children(box, {{100, 40}, {120, 60}, {80, 30}, {50, 50}});
  kids[1]->gameObject()->SetActive(false);
  UiLayout::Update();
  EXPECT_EQ(TopLeftInParent(*kids[0]), Vec2(10, 20));
  EXPECT_EQ(TopLeftInParent(*kids[2]), Vec2(10, 65));   // the inactive one takes no room
  EXPECT_EQ(TopLeftInParent(*kids[3]), Vec2(10, 100));
  EXPECT_EQ(v->PreferredSize(), Vec2(120, 20 + 40 + 5 + 30 + 5 + 50));

  kids[1]->gameObject()->SetActive(true);  // shown again: the others make room
  UiLayout::Update();
  // The child of height 60 gets its slot back and pushes the next one to 65 + 60 + 5 = 130.
  EXPECT_EQ(TopLeftInParent(*kids[1]), Vec2(10, 65));
  EXPECT_EQ(TopLeftInParent(*kids[2]), Vec2(10, 130));
}

TEST_F(Layouts, IgnoredChildrenKeepTheirPlace) {
  RectTransform* box = Box({300, 500});
  box->gameObject()->AddComponent<VerticalLayoutGroup>();
  auto kids = Children(box, {{100, 40}, {100, 40}});
  kids[0]->SetAnchoredPosition({33, 44});
  kids[0]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  UiLayout::Update();
  EXPECT_EQ(kids[0]->anchoredPosition(), Vec2(33, 44));
  // The ignored child takes no slot, so the second one starts at the top.
  EXPECT_EQ(TopLeftInParent(*kids[1]), Vec2(0, 0));
}

TEST_F(Layouts, HorizontalControlsAndExpandsChildSizes) {
  RectTransform* box = Box({400, 100});
  auto* h = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->spacing = 10;
  h->controlChildWidth = true;
  h->controlChildHeight = true;
  h->childForceExpandWidth = true;
  h->childForceExpandHeight = true;
  // The children start with no size, so the sizes checked below come from the group and the
  // preferred widths.
  auto kids = Children(box, {{0, 0}, {0, 0}});
  kids[0]->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 100;
  kids[1]->gameObject()->AddComponent<LayoutElement>()->preferredWidth = 50;
  UiLayout::Update();
  // 400 - 10 spacing - 150 preferred = 240 spare, shared equally.
  EXPECT_EQ(kids[0]->size(), Vec2(220, 100));
  EXPECT_EQ(kids[1]->size(), Vec2(170, 100));
  EXPECT_EQ(TopLeftInParent(*kids[1]), Vec2(230, 0));
}

TEST_F(Layouts, ChildAlignmentPlacesTheRow) {
  RectTransform* box = Box({400, 100});
  auto* h = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
  h->childAlignment = TextAlign::MiddleCenter;
  auto kids = Children(box, {{100, 40}, {100, 20}});
  UiLayout::Update();
  // The row is 200 wide in 400, which leaves 100 on either side. Vertically the children are
  // centred one by one: (100 - 40) / 2 = 30 and (100 - 20) / 2 = 40.
  EXPECT_EQ(TopLeftInParent(*kids[0]), Vec2(100, 30));
  EXPECT_EQ(TopLeftInParent(*kids[1]), Vec2(200, 40));
}

TEST_F(Layouts, GridFillsRowsAndSkipsInactiveChildren) {
  RectTransform* box = Box({500, 500});
  auto* g = box->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 80};
  g->spacing = {10, 20};
  g->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  // The 1 x 1 sizes do not matter, because the grid gives its children the cell size.
  auto kids = Children(box, {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 1}});
  kids[1]->gameObject()->SetActive(false);
  UiLayout::Update();
  EXPECT_EQ(kids[0]->size(), Vec2(100, 80));
  EXPECT_EQ(TopLeftInParent(*kids[0]), Vec2(0, 0));
  EXPECT_EQ(TopLeftInParent(*kids[2]), Vec2(110, 0));
  EXPECT_EQ(TopLeftInParent(*kids[3]), Vec2(220, 0));
  EXPECT_EQ(TopLeftInParent(*kids[4]), Vec2(0, 100));
  // Four active children in three columns need two rows: 3 x 100 + 2 x 10 = 320 across and 2 x 80
  // + 20 = 180 down.
  EXPECT_EQ(g->PreferredSize(), Vec2(320, 180));
}

TEST_F(Layouts, FlexibleGridFitsTheWidthAndStartsFromAnyCorner) {
  RectTransform* box = Box({350, 300});
  auto* g = box->gameObject()->AddComponent<GridLayoutGroup>();
  g->cellSize = {100, 100};
  g->spacing = {20, 0};
  g->startCorner = GridLayoutGroup::Corner::UpperRight;
  auto kids = Children(box, {{1, 1}, {1, 1}, {1, 1}, {1, 1}});
  UiLayout::Update();
  int cols = 0, rows = 0;
  g->GridShape(4, cols, rows);
  EXPECT_EQ(cols, 3);  // 3 x 100 + 2 x 20 = 340 fits in 350
  EXPECT_EQ(rows, 2);
  // The 340 wide block starts at the box's left edge, so its rightmost cell begins at 340 - 100 =
  // 240, not at 250. The fourth child starts the second row from the same side.
  EXPECT_EQ(TopLeftInParent(*kids[0]), Vec2(240, 0));
  EXPECT_EQ(TopLeftInParent(*kids[3]), Vec2(240, 100));
}

TEST_F(Layouts, FitterGrowsAScrollContentWithItsList) {
  RectTransform* content = Box({300, 10});
  content->SetPivot({0.5f, 1});
  auto* v = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  auto* fit = content->gameObject()->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto kids = Children(content, {{300, 100}, {300, 100}, {300, 100}});
  UiLayout::Update();
  // Three rows and two gaps make 3 x 100 + 2 x 10 = 320; hiding one child removes a row and a gap
  // and leaves 210. The width stays 300, as only the vertical fit is set.
  EXPECT_EQ(content->size(), Vec2(300, 320));
  kids[2]->gameObject()->SetActive(false);
  UiLayout::Update();
  EXPECT_EQ(content->size(), Vec2(300, 210));
}

TEST_F(Layouts, DisabledGroupsLeaveChildrenWhereTheyAre) {
  RectTransform* box = Box({300, 300});
  auto* v = box->gameObject()->AddComponent<VerticalLayoutGroup>();
  auto kids = Children(box, {{100, 100}, {100, 100}});
  v->SetEnabled(false);
  // The next frame would overwrite this position if the disabled group still arranged its
  // children.
  kids[1]->SetAnchoredPosition({7, 7});
  loop.Frame();
  EXPECT_EQ(kids[1]->anchoredPosition(), Vec2(7, 7));
  v->SetEnabled(true);
  loop.Frame();  // the frame arranges before drawing
  EXPECT_EQ(TopLeftInParent(*kids[1]), Vec2(0, 100));
}

}  // namespace
