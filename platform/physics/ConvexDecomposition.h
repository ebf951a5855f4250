#pragma once
// Polygon helpers for colliders: the simulation takes convex pieces of at most 8 vertices.
#include <vector>

#include "platform/core/Affine2D.h"
#include "platform/core/Vec2.h"

class ConvexDecomposition {
 public:
  static constexpr int kMaxVertices = 8;

  // Convex counter-clockwise pieces of at most maxVertices vertices whose union is the simple
  // polygon `outline` (either winding, concave allowed). A self-crossing outline falls back to
  // its convex hull (logged).
  static std::vector<std::vector<Vec2>> Decompose(const std::vector<Vec2>& outline, int maxVertices = kMaxVertices);
  // Counter-clockwise hull without collinear points.
  static std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
  // The same into `hull`, with `points` as scratch (for callers that keep their buffers).
  static void ConvexHullInto(std::vector<Vec2>& points, std::vector<Vec2>& hull);
  // A convex counter-clockwise polygon cut into fans of at most maxVertices vertices.
  static std::vector<std::vector<Vec2>> SplitConvex(const std::vector<Vec2>& convex, int maxVertices = kMaxVertices);
  // Counter-clockwise polygons give a positive area.
  static float SignedArea(const std::vector<Vec2>& polygon);
  static bool IsConvex(const std::vector<Vec2>& polygon);  // counter-clockwise and strictly convex
  static bool IsSimple(const std::vector<Vec2>& polygon);  // no two edges cross
  // Without repeated points (closer than weld) and without collinear points.
  static std::vector<Vec2> Cleaned(const std::vector<Vec2>& polygon, float weld = 1e-5f);
  // The piece under an affine map, kept counter-clockwise when the map mirrors.
  static std::vector<Vec2> Transformed(const std::vector<Vec2>& piece, const Affine2D& m);
  static void TransformedInto(const std::vector<Vec2>& piece, const Affine2D& m, std::vector<Vec2>& out);
};
