/*
 * Checks how a rectangle gets its size and place from its parent through anchors, pivot, size
 * delta and anchored position, and how a camera-space canvas maps such rectangles to the world and
 * the screen. The table-driven part sets one child inside a 400 x 200 parent per case. The single
 * tests then change a parent, a position, an offset or a pose and read back the values derived
 * from it. The last fixture adds a screen, a camera and a canvas, and calls Fit by hand once they
 * are set up and again after the camera changes. Expected numbers are worked out by hand, so
 * changing a set-up size means redoing them.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "tests/platform_ui/UiTestSupport.h"
#include "tests/support/EngineLoop.h"

namespace {
constexpr float kEps = 1e-3f;

// Compares each axis on its own, so a failure tells which one is off. The checks don't stop the
// test, and a failure is reported at these lines rather than at the caller's.
void ExpectNear(Vec2 a, Vec2 b, float eps = kEps) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

// One row of the table: five inputs for the child, then the two results they must give. Fields are
// filled by position, so a new one has to go into every row at the same place.
struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect wantRect;       // in the child's own space
  Vec2 wantLocalPos;   // the pivot in the parent's space (parent 400 x 200, pivot at its centre)
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnchorCase. Without it a failing case would be shown as raw bytes instead of its name.
void PrintTo(const AnchorCase& c, std::ostream* os) { *os << c.name; }

class AnchorMath : public ::testing::TestWithParam<AnchorCase> {
 protected:
  EngineLoop loop;
};

TEST_P(AnchorMath, PlacesTheRectInsideItsParent) {
  const AnchorCase& c = GetParam();
  RectTransform* parent = uitest::MakeRect("parent", nullptr, {}, {400, 200});
  // The starting size is a placeholder: every value that matters is overwritten below.
  RectTransform* child = uitest::MakeRect("child", parent, {}, {100, 100});
  child->SetAnchors(c.anchorMin, c.anchorMax);
  child->SetPivot(c.pivot);
  // Size and anchored position are set after anchors and pivot, so the row's own numbers stand
  // whatever the two calls before did to them.
  child->SetSizeDelta(c.sizeDelta);
  child->SetAnchoredPosition(c.anchoredPosition);
  EXPECT_EQ(child->rect(), c.wantRect);
  ExpectNear(child->localPosition(), c.wantLocalPos);
}

// The size is the anchor span plus the size delta, and the local position is the pivot's point
// within that span plus the anchored position. For left_stretch_pivot_left the span is 0 x 200, so
// the size is 50 x 200 and the rect starts at (0, -0.5 * 200) = (0, -100). The span's point at
// pivot (0, 0.5) is (-200, 0) from the parent's centre, and adding (5, 0) gives (-195, 0).
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorMath,
    ::testing::Values(
        AnchorCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {-50, -25, 100, 50}, {10, 20}},
        AnchorCase{"top_left_corner", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -5}, {0, -50, 100, 50}, {-190, 95}},
        AnchorCase{"bottom_right_pivot_centre", {1, 0}, {1, 0}, {0.5f, 0.5f}, {80, 40}, {-40, 20}, {-40, -20, 80, 40}, {160, -80}},
        AnchorCase{"stretched_with_insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {-190, -80, 380, 160}, {0, 0}},
        AnchorCase{"top_stretch", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {-200, -60, 400, 60}, {0, 100}},
        AnchorCase{"left_stretch_pivot_left", {0, 0}, {0, 1}, {0, 0.5f}, {50, 0}, {5, 0}, {0, -100, 50, 200}, {-195, 0}}));

TEST(RectTransform, ChildrenFollowWhenTheParentIsResized) {
  EngineLoop loop;
  RectTransform* parent = uitest::MakeRect("parent", nullptr, {}, {400, 200});
  RectTransform* corner = uitest::MakeRect("corner", parent, {}, {20, 20});
  // Anchors and pivot all on the top-right corner pin the child there, so its local position
  // equals the parent's corner.
  corner->SetAnchors({1, 1}, {1, 1});
  corner->SetPivot({1, 1});
  RectTransform* fill = uitest::MakeRect("fill", parent, {}, {});
  fill->SetAnchors({0, 0}, {1, 1});
  fill->SetSizeDelta({-10, -10});

  // Half of 600 x 300 puts the corner at (300, 150), while the fill is the whole parent less 10 on
  // each axis. The anchored position must not change, as only the reference point has moved.
  parent->SetSizeDelta({600, 300});
  ExpectNear(corner->localPosition(), {300, 150});
  EXPECT_EQ(corner->anchoredPosition(), Vec2(0, 0));
  EXPECT_EQ(fill->rect().size(), Vec2(590, 290));

  // Moving the pivot of the parent moves its children's space with it.
  parent->SetPivot({0, 0});
  ExpectNear(corner->localPosition(), {600, 300});
}

TEST(RectTransform, LocalPositionWritesKeepTheAnchoredPositionInStep) {
  EngineLoop loop;
  RectTransform* parent = uitest::MakeRect("parent", nullptr, {}, {400, 200});
  RectTransform* child = uitest::MakeRect("child", parent, {}, {50, 50});
  child->SetAnchors({0, 0}, {0, 0});
  // The anchor is the parent's bottom-left corner, (-200, -100) from its centre, so the anchored
  // position is (-150 + 200, -50 + 100) = (50, 50).
  child->SetLocalPosition({-150, -50});
  ExpectNear(child->anchoredPosition(), {50, 50});
  child->SetPosition({10, 10});  // parent at the origin, unscaled
  ExpectNear(child->anchoredPosition(), {210, 110});
}

TEST(RectTransform, OffsetsMoveOneEdgeOnly) {
  EngineLoop loop;
  RectTransform* parent = uitest::MakeRect("parent", nullptr, {}, {400, 200});
  RectTransform* child = uitest::MakeRect("child", parent, {}, {});
  child->SetAnchors({0, 0}, {1, 1});
  child->SetSizeDelta({});
  // Offsets are measured from the anchors at the parent's edges: left -200 + 10 = -190, bottom
  // -100 + 20 = -80, right 200 - 30 = 170, top 100 - 40 = 60. That leaves 360 x 140. Reading the
  // min offset after the max was written shows that the second call left the first edge alone.
  child->SetOffsetMin({10, 20});
  child->SetOffsetMax({-30, -40});
  ExpectNear(child->offsetMin(), {10, 20});
  ExpectNear(child->offsetMax(), {-30, -40});
  EXPECT_EQ(child->rect().size(), Vec2(360, 140));
  const auto corners = child->GetWorldCorners();
  ExpectNear(corners[0], {-190, -80});
  ExpectNear(corners[2], {170, 60});
}

TEST(RectTransform, WorldCornersFollowRotationAndScale) {
  EngineLoop loop;
  RectTransform* rt = uitest::MakeRect("r", nullptr, {}, {100, 50});
  rt->SetPivot({0, 0});
  rt->SetLocalPosition({10, 10});
  rt->SetLocalRotation(90);
  rt->SetLocalScale({2, 2});
  // The corners run bottom-left, top-left, top-right, bottom-right in the rect's own space. Each
  // is scaled, turned and then moved: (100, 50) becomes (200, 100), then (-100, 200), then (-90,
  // 210).
  const auto c = rt->GetWorldCorners();
  ExpectNear(c[0], {10, 10});
  ExpectNear(c[1], {-90, 10});    // local (0, 50): up turns left
  ExpectNear(c[2], {-90, 210});
  ExpectNear(c[3], {10, 210});
  EXPECT_TRUE(rt->ContainsWorldPoint({-40, 100}));
  EXPECT_FALSE(rt->ContainsWorldPoint({40, 100}));
}

TEST(RectTransform, ReplacingAPlainTransformKeepsThePoseAndTheHierarchy) {
  EngineLoop loop;
  RectTransform* parent = uitest::MakeRect("parent", nullptr, {}, {400, 200});
  GameObject* go = GameObject::Create("plain", parent);
  go->transform()->SetLocalPosition({30, -20});
  // The new component takes over as the object's transform, so from here on the test goes through
  // rt.
  auto* rt = go->AddComponent<RectTransform>();
  EXPECT_EQ(rt->parent(), parent);
  ExpectNear(rt->anchoredPosition(), {30, -20});
  parent->SetSizeDelta({500, 300});  // centre anchors: the pivot stays put
  ExpectNear(rt->localPosition(), {30, -20});
}

// A camera-space canvas shares the battlefield's space: an object keeps its world pose when
// it moves between the world and the canvas.
class CameraCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen size comes first because both the 72 px a unit and the scaler's 1280 / 1920
    // depend on it, and Fit comes last because it needs camera, render mode and scaler in place.
    Screen::SetSize(1280, 720);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;  // 10 units high, 720 px: 72 px a unit
    cam->transform()->SetPosition({3, 1});
    GameObject* cgo = GameObject::Create("Canvas");
    cgo->AddComponent<RectTransform>();
    canvas = cgo->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::CameraSpace;
    cgo->AddComponent<CanvasScaler>();  // 1920 x 1080, width: 2/3 px a unit
    canvas->Fit();
  }
  EngineLoop loop;
  Camera* camera = nullptr;
  Canvas* canvas = nullptr;
};

TEST_F(CameraCanvas, CoversTheCameraView) {
  EXPECT_NEAR(canvas->scaleFactor(), 2.0f / 3.0f, 1e-5f);
  EXPECT_EQ(canvas->rectTransform()->size(), Vec2(1920, 1080));
  const auto corners = canvas->rectTransform()->GetWorldCorners();
  // View: 10 units high, 1280/72 = 17.78 wide, centred on the camera.
  ExpectNear(corners[0], {3 - 8.8889f, 1 - 5}, 1e-3f);
  ExpectNear(corners[2], {3 + 8.8889f, 1 + 5}, 1e-3f);
  ExpectNear(canvas->WorldToScreen({3, 1}), {640, 360});
  // Screen y runs down from the top-left corner while world y runs up, so pixel (0, 0) is the
  // view's top edge, 1 + 5 = 6.
  ExpectNear(canvas->ScreenToWorld({0, 0}), {3 - 8.8889f, 6}, 1e-3f);
}

TEST_F(CameraCanvas, ElementsConvertToAndFromTheWorld) {
  RectTransform* counter = uitest::MakeRect("counter", canvas->transform(), {}, {120, 60});
  counter->SetAnchors({0, 1}, {0, 1});
  counter->SetPivot({0, 1});
  counter->SetAnchoredPosition({60, -30});
  // Its top-left corner is 60 x 30 reference pixels (40 x 20 screen pixels) from the screen's.
  ExpectNear(canvas->WorldToScreen(counter->position()), {40, 20}, 1e-2f);

  // A coin from the battlefield joins the canvas without a jump...
  GameObject* coin = GameObject::Create("coin");
  coin->transform()->SetPosition({5, -2});
  // The second argument asks for the world pose to be kept, though the new parent lies under the
  // canvas's much smaller scale.
  coin->transform()->SetParent(counter, true);
  ExpectNear(coin->transform()->position(), {5, -2}, 1e-4f);
  // ...and a damage number placed at a soldier's world position shows on top of him.
  RectTransform* number = uitest::MakeRect("damage", canvas->transform(), {}, {80, 40});
  number->SetPosition({7, 0.5f});
  ExpectNear(canvas->WorldToScreen(number->position()), camera->WorldToScreenPoint({7, 0.5f}), 1e-2f);
}

TEST_F(CameraCanvas, FollowsTheCameraWhenItZooms) {
  RectTransform* badge = uitest::MakeRect("badge", canvas->transform(), {100, 100}, {10, 10});
  const Vec2 before = canvas->WorldToScreen(badge->position());
  camera->orthographicSize = 12;
  camera->transform()->SetPosition({0, 0});
  // The camera now sees 24 units instead of 10 and has moved, so the canvas must be fitted again
  // before the badge is measured. Its world position changes, its pixel does not.
  canvas->Fit();
  ExpectNear(canvas->WorldToScreen(badge->position()), before, 1e-2f);
}

}  // namespace
