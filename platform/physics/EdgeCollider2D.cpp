/*
 * Stores a chain of points and builds one Edges shape from it, shifted by the collider's offset.
 * SetPoints reports each change through ShapeChanged, even when too few points remain.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/sys/Log.h"

void EdgeCollider2D::SetPoints(std::vector<Vec2> points) {
  if (points.size() < 2) Log::Warning("EdgeCollider2D needs at least two points; it has no shape now");
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::BuildShapes(std::vector<ColliderShape>& out) const {
  if (points_.size() < 2) return;
  ColliderShape s;
  s.kind = ColliderShape::Kind::Edges;
  s.points.reserve(points_.size());
  for (const Vec2& p : points_) s.points.push_back(p + offset());
  out.push_back(std::move(s));
}
