#pragma once
// Turns the opaque part of an image into polygons in local units: outlines traced around
// each separate opaque region (holes filled), or one convex hull around all of them.
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/physics/AlphaMask.h"
#include "platform/physics/OutlineOptions.h"

class SpriteOutline {
 public:
  // Simple polygons, counter-clockwise, one per opaque region.
  static std::vector<std::vector<Vec2>> TraceOutlines(const AlphaMask& mask, const OutlineOptions& options);
  // Counter-clockwise hull of every opaque pixel; empty when nothing is opaque.
  static std::vector<Vec2> ConvexHull(const AlphaMask& mask, const OutlineOptions& options);
};
