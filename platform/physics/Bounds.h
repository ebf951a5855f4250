#pragma once
// An axis-aligned box in world units (a collider's extent, for instance).
#include <algorithm>

#include "platform/core/Vec2.h"

struct Bounds {
  Vec2 center;
  Vec2 extents;  // half the size

  Bounds() = default;
  Bounds(Vec2 center_, Vec2 size) : center(center_), extents(size * 0.5f) {}
  static Bounds FromMinMax(Vec2 lo, Vec2 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

  Vec2 size() const { return extents * 2.0f; }
  Vec2 min() const { return center - extents; }
  Vec2 max() const { return center + extents; }

  bool Contains(Vec2 p) const {
    const Vec2 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
  }
  // The point of the box nearest to p (p itself when inside).
  Vec2 ClosestPoint(Vec2 p) const {
    const Vec2 lo = min(), hi = max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y)};
  }
  bool Intersects(const Bounds& o) const {
    const Vec2 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y;
  }
  void Encapsulate(Vec2 p) {
    const Vec2 lo = min(), hi = max();
    *this = FromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y)}, {std::max(hi.x, p.x), std::max(hi.y, p.y)});
  }
};
