#pragma once
// An open chain of line segments, solid from both sides.
#include <vector>

#include "platform/physics/Collider2D.h"

class EdgeCollider2D : public Collider2D {
 public:
  EdgeCollider2D() = default;
  EdgeCollider2D(const EdgeCollider2D&) = default;

  const std::vector<Vec2>& points() const { return points_; }
  // Needs at least two points; fewer leave the collider without shape.
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShapes(std::vector<ColliderShape>& out) const override;

 private:
  std::vector<Vec2> points_{{-0.5f, 0}, {0.5f, 0}};
};
