/*
 * Keeps a radius and emits one unscaled circle.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

void CircleCollider2D::SetRadius(float radius) {
  // The sign is dropped: -2 gives radius 2.
  radius_ = std::fabs(radius);
  ShapeChanged();
}

void CircleCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Circle;
  s.center = offset();
  s.radius = radius_;
  out.push_back(std::move(s));
}
