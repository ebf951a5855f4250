/*
 * Keeps closed outlines and, under the same index in a second list, the convex pieces each outline
 * is split into. Setters change both lists together and call ShapeChanged last. Splitting happens
 * when a path is set, so BuildShapes only has to copy the stored pieces out. The image-fitting
 * methods get their outlines from SpriteOutline and store them through SetPaths.
 */
#include "platform/physics/PolygonCollider2D.h"

#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/SpriteOutline.h"
#include "platform/sys/Log.h"

// New paths start empty and so have no pieces, which is why nothing is decomposed here. A negative
// count becomes 0, as the cast to size_t would turn it into a huge size.
void PolygonCollider2D::SetPathCount(int count) {
  if (count < 0) count = 0;
  paths_.resize(static_cast<size_t>(count));
  pieces_.resize(static_cast<size_t>(count));
  ShapeChanged();
}

std::vector<Vec2> PolygonCollider2D::GetPath(int index) const {
  if (index < 0 || index >= pathCount()) return {};
  return paths_[static_cast<size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, std::vector<Vec2> points) {
  if (index < 0) {
    Log::Error(Log::Line("PolygonCollider2D path index ", index, " is not valid"));
    return;
  }
  // Setting past the end fills the gap with empty paths: with 1 path, index 3 gives 4 paths, of
  // which 1 and 2 are empty.
  if (index >= pathCount()) {
    paths_.resize(static_cast<size_t>(index) + 1);
    pieces_.resize(static_cast<size_t>(index) + 1);
  }
  paths_[static_cast<size_t>(index)] = std::move(points);
  Decompose(static_cast<size_t>(index));
  ShapeChanged();
}

void PolygonCollider2D::SetPaths(std::vector<std::vector<Vec2>> paths) {
  paths_ = std::move(paths);
  pieces_.assign(paths_.size(), {});
  for (size_t i = 0; i < paths_.size(); ++i) Decompose(i);
  ShapeChanged();
}

int PolygonCollider2D::GetTotalPointCount() const {
  int n = 0;
  for (const auto& p : paths_) n += static_cast<int>(p.size());
  return n;
}

void PolygonCollider2D::FitToAlphaMask(const AlphaMask& mask, const OutlineOptions& options) {
  std::vector<std::vector<Vec2>> outlines = SpriteOutline::TraceOutlines(mask, options);
  // The empty result is still stored, so a blank image removes the old shape.
  if (outlines.empty()) Log::Warning(Log::Line("No opaque pixels to fit a collider to on '", name(), "'"));
  SetPaths(std::move(outlines));
}

void PolygonCollider2D::FitHullToAlphaMask(const AlphaMask& mask, const OutlineOptions& options) {
  std::vector<Vec2> hull = SpriteOutline::ConvexHull(mask, options);
  // Passing an empty hull on would leave one empty path and a pathCount() of 1 instead of 0.
  if (hull.empty()) {
    Log::Warning(Log::Line("No opaque pixels to fit a collider to on '", name(), "'"));
    SetPaths({});
    return;
  }
  SetPaths({std::move(hull)});
}

std::vector<std::vector<Vec2>> PolygonCollider2D::convexPieces() const {
  std::vector<std::vector<Vec2>> out;
  for (const auto& list : pieces_) out.insert(out.end(), list.begin(), list.end());
  return out;
}

void PolygonCollider2D::Decompose(size_t index) {
  const std::vector<Vec2>& path = paths_[index];
  // Fewer than three points enclose no area. The path itself stays readable through GetPath but
  // adds no shape; an empty one is passed over without a warning.
  if (path.size() < 3) {
    pieces_[index].clear();
    if (!path.empty()) Log::Warning("PolygonCollider2D path with fewer than three points is left out");
    return;
  }
  pieces_[index] = ConvexDecomposition::Decompose(path);
}

void PolygonCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
  const Vec2 o = offset();
  for (const auto& list : pieces_) {
    for (const auto& piece : list) {
      ColliderShape s;
      s.kind = ColliderShape::Kind::Polygon;
      s.points.reserve(piece.size());
      // The offset goes onto the copy only, so a new offset needs no new decomposition: point (1,
      // 0) with offset (0.5, 2) comes out as (1.5, 2).
      for (const Vec2& p : piece) s.points.push_back(p + o);
      out.push_back(std::move(s));
    }
  }
}
