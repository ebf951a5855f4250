#pragma once
// One simple shape of a collider, as plain geometry: a convex polygon (counter-clockwise,
// at most 8 vertices), a circle, or an open chain of edges.
#include <vector>

#include "platform/core/Vec2.h"

struct ColliderShape {
  enum class Kind { Polygon, Circle, Edges };
  Kind kind = Kind::Polygon;
  std::vector<Vec2> points;  // polygon vertices or edge chain
  Vec2 center;               // circle
  float radius = 0;          // circle
};
