#pragma once
// One or more closed outlines (any simple polygon, either winding, concave allowed). Each
// outline is kept as convex pieces of at most 8 vertices, which is what the simulation uses.
#include <vector>

#include "platform/physics/Collider2D.h"

struct AlphaMask;
struct OutlineOptions;

class PolygonCollider2D : public Collider2D {
 public:
  PolygonCollider2D() = default;
  PolygonCollider2D(const PolygonCollider2D&) = default;

  int pathCount() const { return static_cast<int>(paths_.size()); }
  void SetPathCount(int count);
  std::vector<Vec2> GetPath(int index) const;
  void SetPath(int index, std::vector<Vec2> points);
  void SetPaths(std::vector<std::vector<Vec2>> paths);
  // Path 0.
  std::vector<Vec2> points() const { return GetPath(0); }
  void SetPoints(std::vector<Vec2> points) { SetPath(0, std::move(points)); }
  int GetTotalPointCount() const;

  // Fits the collider to the opaque outline of an image (see SpriteOutline).
  void FitToAlphaMask(const AlphaMask& mask, const OutlineOptions& options);
  // Fits one convex hull around the opaque pixels instead.
  void FitHullToAlphaMask(const AlphaMask& mask, const OutlineOptions& options);

  // Every convex piece of every path, local space without the offset.
  std::vector<std::vector<Vec2>> convexPieces() const;

 protected:
  void BuildShapes(std::vector<ColliderShape>& out) const override;

 private:
  void Decompose(size_t index);
  std::vector<std::vector<Vec2>> paths_;
  std::vector<std::vector<std::vector<Vec2>>> pieces_;  // per path
};
