#pragma once
// Outline geometry for images: rounded rectangles, cuts for linear fills and the boundary
// points of radial fills.
#include <vector>

#include "platform/core/Vec2.h"
#include "platform/ui/Rect.h"

class UiShapes {
 public:
  // Counter-clockwise outline of a rectangle with rounded corners (radius clamped to half the
  // shorter side); `segments` points per corner arc.
  static void RoundedRect(const Rect& r, float radius, int segments, std::vector<Vec2>& out);
  // Keeps the part of a convex outline where dot(normal, p) <= limit.
  static void ClipHalfPlane(std::vector<Vec2>& poly, Vec2 normal, float limit);
  // Where a ray from `from` (inside or on the rectangle) leaves the rounded rectangle.
  static Vec2 RayExit(const Rect& r, float radius, Vec2 from, Vec2 direction);
  // Boundary points of the wedge seen from `center`, from angle `startDeg` over `sweepDeg`
  // (negative turns clockwise), sampled every few degrees and at every sharp corner.
  static void Wedge(const Rect& r, float radius, Vec2 center, float startDeg, float sweepDeg, std::vector<Vec2>& out);
  // The largest rectangle of the given aspect (width / height) centred in r.
  static Rect FitAspect(const Rect& r, float aspect);
};
