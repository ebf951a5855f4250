/*
 * Checks fill shapes mainly by measuring their area instead of comparing points, so an arc may be
 * sampled differently without breaking a test. The helpers add up triangles around a centre, and
 * the tolerances are wider where chords stand in for curves. The inputs are chosen so that the
 * expected areas can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/UiShapes.h"

namespace {
constexpr float kPi = 3.14159265f;

// Area of a fan around `center` over consecutive outline points.
float FanArea(Vec2 center, const std::vector<Vec2>& pts, bool closed) {
  float a = 0;
  const size_t n = pts.size();
  // An open fan over n points has n - 1 triangles; a closed one adds the triangle from the last
  // point to the first. With no points the loop does not run, so the modulo by 0 is not reached.
  for (size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i)
    a += Vec2::Cross(pts[i] - center, pts[(i + 1) % n] - center) * 0.5f;
  // Cross is signed, so outlines running one way round sum to a negative area.
  return std::fabs(a);
}

// The fan starts from the first point, so the empty outline has to be caught before pts[0] is
// read.
float PolygonArea(const std::vector<Vec2>& pts) { return pts.empty() ? 0 : FanArea(pts[0], pts, true); }

struct WedgeCase {
  const char* name;
  Rect rect;
  Vec2 center;
  float start, sweep;
  float wantFraction;  // of the rectangle's area
};

void PrintTo(const WedgeCase& c, std::ostream* os) { *os << c.name; }

class Wedges : public ::testing::TestWithParam<WedgeCase> {};

TEST_P(Wedges, CoverTheRightShareOfTheRectangle) {
  const WedgeCase& c = GetParam();
  std::vector<Vec2> outline;
  UiShapes::Wedge(c.rect, 0, c.center, c.start, c.sweep, outline);
  EXPECT_NEAR(FanArea(c.center, outline, false) / (c.rect.width * c.rect.height), c.wantFraction, 1e-4f);
}

// Angles are in degrees, 90 is straight up and a negative sweep is clockwise. In the
// eighth-of-a-square case the sweep runs from the top middle to the top-right corner: a triangle
// of 50 x 50 / 2 = 1250 out of 10000, or 0.125.
const Rect kWide{-100, -40, 200, 80};
const Rect kSquare{0, 0, 100, 100};
INSTANTIATE_TEST_SUITE_P(
    Cases, Wedges,
    ::testing::Values(
        // A quarter turn clockwise from straight down sweeps the lower-left quarter, whatever the aspect.
        WedgeCase{"radial360_quarter", kWide, {0, 0}, -90, -90, 0.25f},
        WedgeCase{"radial360_half", kWide, {0, 0}, 90, -180, 0.5f},
        WedgeCase{"radial360_three_quarters", kWide, {0, 0}, 0, -270, 0.75f},
        WedgeCase{"radial360_full", kWide, {0, 0}, 90, -360, 1.0f},
        WedgeCase{"radial360_eighth_of_a_square", kSquare, {50, 50}, 90, -45, 0.125f},
        WedgeCase{"radial90_half_of_a_square", kSquare, {0, 0}, 90, -45, 0.5f},
        WedgeCase{"radial180_half", kWide, {0, -40}, 180, -90, 0.5f},
        WedgeCase{"counter_clockwise", kWide, {0, 0}, -90, 90, 0.25f}));

TEST(FillGeometry, RoundedRectanglesLoseTheirCorners) {
  std::vector<Vec2> outline;
  UiShapes::RoundedRect({0, 0, 200, 100}, 20, 64, outline);
  // Four corners together lose (4 - pi) x 20 x 20, about 343.
  EXPECT_NEAR(PolygonArea(outline), 200 * 100 - (4 - kPi) * 400, 2.0f);
  // The radius never exceeds half the shorter side: a pill.
  UiShapes::RoundedRect({0, 0, 200, 100}, 500, 64, outline);
  EXPECT_NEAR(PolygonArea(outline), 100 * 100 + kPi * 2500, 5.0f);
  std::vector<Vec2> wedge;
  UiShapes::Wedge({0, 0, 200, 100}, 50, {100, 50}, 90, -360, wedge);
  EXPECT_NEAR(FanArea({100, 50}, wedge, false), 100 * 100 + kPi * 2500, 60.0f);  // sampled every 5 degrees
}

TEST(FillGeometry, LinearFillsCutTheOutline) {
  std::vector<Vec2> poly;
  UiShapes::RoundedRect({0, 0, 200, 100}, 0, 1, poly);
  // Keeps the points whose dot product with the direction is at most the limit: x <= 60 here, and
  // -y <= -75, which is y >= 75, in the second cut.
  UiShapes::ClipHalfPlane(poly, {1, 0}, 60);  // 30 % from the left
  EXPECT_NEAR(PolygonArea(poly), 60 * 100, 1e-2f);
  UiShapes::RoundedRect({0, 0, 200, 100}, 0, 1, poly);
  UiShapes::ClipHalfPlane(poly, {0, -1}, -75);  // the top quarter
  EXPECT_NEAR(PolygonArea(poly), 200 * 25, 1e-2f);
}

TEST(FillGeometry, FitAspectCentresTheLargestFit) {
  // The aspect is width over height. For 1 the height limits the result to 100 x 100, centred at x
  // = (200 - 100) / 2 = 50.
  EXPECT_EQ(UiShapes::FitAspect({0, 0, 200, 100}, 1), (Rect{50, 0, 100, 100}));
  EXPECT_EQ(UiShapes::FitAspect({0, 0, 100, 200}, 2), (Rect{0, 75, 100, 50}));
}

}  // namespace
