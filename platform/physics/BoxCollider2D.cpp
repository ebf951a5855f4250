/*
 * Keeps a rectangle's size and turns it into one polygon on request.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

void BoxCollider2D::SetSize(Vec2 size) {
  // A single negative side would turn BuildShapes' corners clockwise.
  size_ = {std::fabs(size.x), std::fabs(size.y)};
  ShapeChanged();
}

void BoxCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
  const Vec2 h = size_ * 0.5f;
  const Vec2 o = offset();
  ColliderShape s;
  s.kind = ColliderShape::Kind::Polygon;
  s.points = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y}, o + Vec2{-h.x, h.y}};
  out.push_back(std::move(s));
}
