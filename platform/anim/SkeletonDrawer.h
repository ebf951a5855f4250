#pragma once
// Draws a posed skeleton's slots back to front through Graphics: stick limbs as round-capped
// lines, discs, filled shapes and sprites, each tinted by its slot colour. Bounding boxes
// are not drawn.
#include "platform/core/Affine2D.h"
#include "platform/core/Color.h"

class Skeleton;

class SkeletonDrawer {
 public:
  // `skeletonToScreen` maps skeleton space to screen pixels.
  static void Draw(const Skeleton& skeleton, const Affine2D& skeletonToScreen, Color tint);
};
