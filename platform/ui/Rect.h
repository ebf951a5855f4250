/*
 * A plain value type for rectangle arithmetic: hit tests, overlap tests and clipping, all based on
 * a lower-left corner and a size.
 */
#pragma once
// An axis-aligned rectangle in a rect transform's own space (y up): x, y is the lower-left
// corner.
#include <algorithm>

#include "platform/core/Vec2.h"

struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  // The corners are not sorted, so swapped ones give a negative size.
  static Rect MinMax(Vec2 min, Vec2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  Vec2 min() const { return {x, y}; }
  Vec2 max() const { return {x + width, y + height}; }
  Vec2 size() const { return {width, height}; }
  Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  // Touching edges do not count as overlap here, whereas Contains includes all four edges.
  bool Overlaps(const Rect& o) const {
    return x < o.x + o.width && o.x < x + width && y < o.y + o.height && o.y < y + height;
  }
  Rect Intersect(const Rect& o) const {
    const Vec2 lo{std::max(x, o.x), std::max(y, o.y)};
    const Vec2 hi{std::min(x + width, o.x + o.width), std::min(y + height, o.y + o.height)};
    // Disjoint inputs give a zero size, not a negative one: spans 0 to 10 and 20 to 30 yield x 20,
    // width 0.
    return MinMax(lo, {std::max(lo.x, hi.x), std::max(lo.y, hi.y)});
  }
  bool operator==(const Rect&) const = default;
};
