/*
 * Checks the path from a sprite's alpha mask to collision shapes: SpriteOutline traces outlines or
 * a hull from the mask, ConvexDecomposition cuts outlines into convex pieces, and
 * PolygonCollider2D hands the pieces to the simulation. Masks are drawn as text through MaskOf,
 * and results are judged by point tests and by comparing areas with values worked out separately.
 * Valid pieces are convex, counter-clockwise and have 3 to 8 vertices, a rule that must also hold
 * for noisy, self-crossing and mirrored input.
 */
#include <cmath>
#include <string>

#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/SpriteOutline.h"
#include "tests/platform_physics/PhysicsFixture.h"

namespace {
using Poly = std::vector<Vec2>;

// Masks drawn as text, top row first: '#' opaque, '+' half transparent, '.' clear.
AlphaMask MaskOf(const std::vector<std::string>& rows) {
  // The first row sets the width, so there must be at least one row and the others must be no
  // shorter.
  const int h = static_cast<int>(rows.size());
  const int w = static_cast<int>(rows.front().size());
  return AlphaMask::FromSampler(w, h, [&](int x, int y) {
    const char c = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
    return c == '#' ? 255 : (c == '+' ? 60 : 0);
  });
}

// A point is inside when it lies to the left of every edge, which holds only for counter-clockwise
// pieces; the modulo closes the loop from the last vertex to the first. The small negative bound
// counts points on an edge as inside. An empty piece would contain everything, so sizes are
// checked separately.
bool InsideConvex(const Poly& piece, Vec2 p) {
  for (size_t i = 0; i < piece.size(); ++i) {
    const Vec2 a = piece[i], b = piece[(i + 1) % piece.size()];
    if (Vec2::Cross(b - a, p - a) < -1e-6f) return false;
  }
  return true;
}

bool InsideAny(const std::vector<Poly>& pieces, Vec2 p) {
  for (const Poly& piece : pieces) {
    if (InsideConvex(piece, p)) return true;
  }
  return false;
}

// The ASSERT leaves only this helper, so a caller carries on even after an empty list. The upper
// bound of 8 matches Box2D's default limit on polygon vertices.
void ExpectValidPieces(const std::vector<Poly>& pieces) {
  ASSERT_FALSE(pieces.empty());
  for (const Poly& piece : pieces) {
    EXPECT_GE(piece.size(), 3u);
    EXPECT_LE(piece.size(), 8u);
    EXPECT_TRUE(ConvexDecomposition::IsConvex(piece)) << "convex and counter-clockwise";
  }
}

// Areas are signed, so a clockwise piece would subtract and an overlap would count twice; either
// one shifts the sum away from the expected area.
float TotalArea(const std::vector<Poly>& pieces) {
  float a = 0;
  for (const Poly& p : pieces) a += ConvexDecomposition::SignedArea(p);
  return a;
}

struct MaskCase {
  const char* name;
  std::vector<std::string> rows;
  float tolerance = 1.0f;  // pixels
};

// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class MaskFitTest : public PhysicsTest, public ::testing::WithParamInterface<MaskCase> {};

// Pixel centres of opaque pixels lie inside the pieces, clear ones outside; the pieces do not
// overlap (their areas add up to the opaque area).
TEST_P(MaskFitTest, OutlineDecomposesIntoConvexPiecesCoveringTheMask) {
  const AlphaMask mask = MaskOf(GetParam().rows);
  OutlineOptions options;
  // One unit per pixel with the pivot at the origin puts pixel corners on whole coordinates, so
  // areas equal pixel counts.
  options.pixelsPerUnit = 1;
  options.pivot = {0, 0};
  options.tolerance = GetParam().tolerance;
  GameObject* go = GameObject::Create("weapon");
  auto* poly = go->AddComponent<PolygonCollider2D>();
  poly->FitToAlphaMask(mask, options);
  const std::vector<Poly> pieces = poly->convexPieces();
  ExpectValidPieces(pieces);
  int opaque = 0;
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      // Mask rows run from the top down while y points up, so the row is flipped: in a mask 8
      // high, row 0 has its centre at y 7.5 and row 7 at 0.5.
      const Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(mask.height - 1 - y) + 0.5f};
      const bool solid = mask.At(x, y) >= options.alphaThreshold;
      opaque += solid ? 1 : 0;
      EXPECT_EQ(InsideAny(pieces, centre), solid) << "pixel " << x << "," << y;
    }
  }
  // For the plus this is 6 + 16 + 6 = 28. Together with the pixel test it rules out pieces that
  // overlap.
  EXPECT_NEAR(TotalArea(pieces), static_cast<float>(opaque), 1e-3f);
  // What the simulation got is the same, valid too.
  EXPECT_EQ(poly->simulatedShapeCount(), static_cast<int>(pieces.size()));
}

INSTANTIATE_TEST_SUITE_P(Shapes, MaskFitTest,
                         ::testing::Values(MaskCase{"plus",
                                                    {"...##...", "...##...", "...##...", "########", "########",
                                                     "...##...", "...##...", "...##..."}},
                                           MaskCase{"l_shape", {"##....", "##....", "##....", "##....", "######", "######"}},
                                           MaskCase{"soft_edges_ignored",
                                                    {"++++++", "+####+", "+####+", "+##+++", "+##+++", "++++++"}, 0.0f},
                                           MaskCase{"comb", {"#.#.#.#.#", "#.#.#.#.#", "#########"}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpriteOutlineTest, SeparateIslandsGiveSeparateOutlinesAndHolesAreFilled) {
  const AlphaMask mask = MaskOf({"###....", "#.#....", "###..##", ".....##"});
  OutlineOptions options;
  options.pixelsPerUnit = 1;
  options.pivot = {0, 0};
  // Keeps even the smallest island, so the 2 by 2 block is not dropped.
  options.minIslandPixels = 1;
  const std::vector<Poly> outlines = SpriteOutline::TraceOutlines(mask, options);
  ASSERT_EQ(outlines.size(), 2u);
  float areas = 0;
  for (const Poly& p : outlines) {
    EXPECT_TRUE(ConvexDecomposition::IsSimple(p));
    areas += ConvexDecomposition::SignedArea(p);
  }
  EXPECT_NEAR(areas, 9 + 4, 1e-4f);  // the ring's hole is filled
  // The block has 4 pixels and falls below the minimum, while the ring has 8 opaque ones and
  // stays.
  options.minIslandPixels = 5;
  EXPECT_EQ(SpriteOutline::TraceOutlines(mask, options).size(), 1u);
}

TEST(SpriteOutlineTest, UnitsFollowPixelsPerUnitAndPivot) {
  const AlphaMask mask = MaskOf({"####", "####"});
  OutlineOptions options;  // 100 pixels a unit, centred pivot
  const std::vector<Poly> outlines = SpriteOutline::TraceOutlines(mask, options);
  ASSERT_EQ(outlines.size(), 1u);
  float lo = 1e9f, hi = -1e9f;
  for (const Vec2& p : outlines[0]) {
    lo = std::min(lo, p.x);
    hi = std::max(hi, p.x);
  }
  // Four pixels at 100 per unit are 0.04 wide, and the centred pivot splits that into 0.02 on each
  // side.
  EXPECT_NEAR(lo, -0.02f, 1e-6f);
  EXPECT_NEAR(hi, 0.02f, 1e-6f);
}

TEST(SpriteOutlineTest, HullCoversEveryOpaquePixelInFewVertices) {
  // A diagonal blade: the hull is one convex outline around it.
  std::vector<std::string> rows;
  for (int y = 0; y < 40; ++y) {
    std::string row(40, '.');
    // Row y is opaque from x = y - 2 to y + 2, cut off at the image border: row 0 covers 0 to 2,
    // row 20 covers 18 to 22.
    for (int x = std::max(0, y - 2); x < std::min(40, y + 3); ++x) row[static_cast<size_t>(x)] = '#';
    rows.push_back(row);
  }
  const AlphaMask mask = MaskOf(rows);
  OutlineOptions options;
  options.pixelsPerUnit = 1;
  options.pivot = {0, 0};
  options.maxVerticesPerPath = 8;
  const Poly hull = SpriteOutline::ConvexHull(mask, options);
  ASSERT_GE(hull.size(), 3u);
  EXPECT_LE(hull.size(), 8u);
  EXPECT_TRUE(ConvexDecomposition::IsConvex(hull));
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      if (mask.At(x, y) < 128) continue;
      const Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(mask.height - 1 - y) + 0.5f};
      EXPECT_TRUE(InsideConvex(hull, centre)) << x << "," << y;
    }
  }
  EXPECT_TRUE(SpriteOutline::ConvexHull(MaskOf({"...", "..."}), options).empty());
}

TEST(ConvexDecompositionTest, BoundingBoxPolygonsOfAnyWindingBecomeValidPieces) {
  // A bounding box as skeleton data gives it: concave, clockwise, with a repeated point.
  Poly star;
  for (int i = 0; i < 20; ++i) {
    // The negative angle makes the star run clockwise, so its signed area is negative and the
    // comparison below needs fabs.
    const float a = -static_cast<float>(i) * 3.14159265f * 2 / 20;
    const float r = (i % 2 == 0) ? 2.0f : 0.8f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
    if (i == 5) star.push_back(star.back());
  }
  const std::vector<Poly> pieces = ConvexDecomposition::Decompose(star);
  ExpectValidPieces(pieces);
  EXPECT_NEAR(TotalArea(pieces), std::fabs(ConvexDecomposition::SignedArea(star)), 1e-3f);
  // A big convex outline is cut into fans of at most 8.
  Poly circle;
  for (int i = 0; i < 30; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f * 2 / 30;
    circle.push_back({std::cos(a), std::sin(a)});
  }
  const std::vector<Poly> fans = ConvexDecomposition::Decompose(circle);
  // A 30-gon holds 28 triangles and a piece of 8 vertices holds 6, so cutting between its vertices
  // takes at least 5 pieces.
  ExpectValidPieces(fans);
  EXPECT_NEAR(TotalArea(fans), ConvexDecomposition::SignedArea(circle), 1e-4f);
  // Degenerate input gives nothing rather than a broken shape.
  EXPECT_TRUE(ConvexDecomposition::Decompose({{0, 0}, {1, 1}, {2, 2}}).empty());
  EXPECT_TRUE(ConvexDecomposition::Decompose({{0, 0}, {1, 0}}).empty());
}

TEST(SpriteOutlineTest, NoisyMasksStillGiveValidPiecesAndBadMasksGiveNone) {
  uint32_t seed = 12345;
  auto next = [&seed] {
    // Unsigned overflow wraps by definition, and the fixed seed repeats the same sequence on each
    // run. The top 8 bits give 0 to 255, so a pixel is opaque with a chance of about 140 in 256.
    seed = seed * 1664525u + 1013904223u;
    return seed >> 24;
  };
  for (int round = 0; round < 20; ++round) {
    const AlphaMask mask = AlphaMask::FromSampler(24, 16, [&](int, int) { return next() < 140 ? 255 : 0; });
    OutlineOptions options;
    options.pixelsPerUnit = 1;
    options.minIslandPixels = 1;
    for (const Poly& outline : SpriteOutline::TraceOutlines(mask, options)) {
      for (const Poly& piece : ConvexDecomposition::Decompose(outline)) {
        EXPECT_LE(piece.size(), 8u);
        EXPECT_TRUE(ConvexDecomposition::IsConvex(piece));
      }
    }
  }
  AlphaMask shortMask;
  shortMask.width = 10;
  shortMask.height = 10;
  // Width and height call for 100 values; reading by them would run past the end of the 50 stored,
  // so both calls must return nothing.
  shortMask.alpha.assign(50, 255);  // half the pixels it claims
  EXPECT_TRUE(SpriteOutline::TraceOutlines(shortMask, {}).empty());
  EXPECT_TRUE(SpriteOutline::ConvexHull(shortMask, {}).empty());
}

TEST(ConvexDecompositionTest, SelfCrossingOutlineFallsBackToItsHull) {
  // The first and third edges cross at (1, 1), and the two halves have opposite windings, so the
  // signed area is 0. The hull is the 2 by 2 square, hence the expected area of 4.
  const Poly bowtie{{0, 0}, {2, 2}, {2, 0}, {0, 2}};
  const std::vector<Poly> pieces = ConvexDecomposition::Decompose(bowtie);
  ExpectValidPieces(pieces);
  EXPECT_NEAR(TotalArea(pieces), 4, 1e-4f);
}

struct MirrorCase {
  const char* name;
  Vec2 scale;
  float parentScaleX;
};

void PrintTo(const MirrorCase& c, std::ostream* os) { *os << c.name; }

class MirroredPolygonTest : public PhysicsTest, public ::testing::WithParamInterface<MirrorCase> {};

// An odd number of mirrored axes reverses the winding of the points, an even number restores it.
// The pieces must come out counter-clockwise either way, whether the mirroring is on the object,
// its parent or both.
TEST_P(MirroredPolygonTest, MirroredScaleKeepsSimulatedPiecesValid) {
  const MirrorCase& mc = GetParam();
  GameObject* parent = GameObject::Create("soldier");
  parent->transform()->SetLocalScale({mc.parentScaleX, 1});
  GameObject* go = GameObject::Create("shield", parent->transform());
  go->transform()->SetLocalPosition({1, 0});
  go->transform()->SetLocalScale(mc.scale);
  auto* poly = go->AddComponent<PolygonCollider2D>();
  // An L, so there are several pieces.
  poly->SetPath(0, {{0, 0}, {2, 0}, {2, 0.5f}, {0.5f, 0.5f}, {0.5f, 2}, {0, 2}});
  const std::vector<ColliderShape> shapes = poly->SimulatedShapes();
  ASSERT_GE(shapes.size(), 2u);
  float area = 0;
  for (const ColliderShape& s : shapes) {
    EXPECT_TRUE(ConvexDecomposition::IsConvex(s.points)) << "counter-clockwise in the world";
    area += ConvexDecomposition::SignedArea(s.points);
  }
  const float scaleArea = std::fabs(mc.scale.x * mc.scale.y * mc.parentScaleX);
  // The L is a foot of 2 * 0.5 = 1 plus an upright of 0.5 * 1.5 = 0.75, so 1.75 before scaling;
  // both_mirrored multiplies it by 1.5 to 2.625.
  EXPECT_NEAR(area, (2 * 0.5f + 0.5f * 1.5f) * scaleArea, 1e-3f);
  // A point of the L's foot, mirrored with the object, is inside it.
  const Vec2 foot = go->transform()->TransformPoint({1.5f, 0.25f});
  EXPECT_TRUE(poly->OverlapPoint(foot));
  // Lies within the L's bounds but in its notch, so a shape that filled the notch would fail.
  EXPECT_FALSE(poly->OverlapPoint(go->transform()->TransformPoint({1.5f, 1.5f})));
}

INSTANTIATE_TEST_SUITE_P(Scales, MirroredPolygonTest,
                         ::testing::Values(MirrorCase{"plain", {1, 1}, 1}, MirrorCase{"own_mirror", {-1, 1}, 1},
                                           MirrorCase{"parent_mirror", {1, 1}, -1},
                                           MirrorCase{"both_mirrored", {-1.5f, 1}, -1},
                                           MirrorCase{"flipped_y", {0.5f, -2}, 1}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace
