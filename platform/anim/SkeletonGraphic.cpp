/*
 * Draws a skeleton within a canvas, applying pixelsPerUnit before the element's transform: at 100,
 * a bone at x 0.5 lands 50 units from the element's origin.
 */
#include "platform/anim/SkeletonGraphic.h"

#include "platform/anim/SkeletonDrawer.h"
#include "platform/core/Transform.h"

Affine2D SkeletonGraphic::SkeletonToWorld() const {
  return transform()->LocalToWorld() * Affine2D::FromTRS({0, 0}, 0, {pixelsPerUnit, pixelsPerUnit});
}

void SkeletonGraphic::DrawInCanvas(const Affine2D& localToScreen, float alpha) {
  if (!isActiveAndEnabled() || !skeleton_ || alpha <= 0) return;
  const Affine2D toScreen = localToScreen * Affine2D::FromTRS({0, 0}, 0, {pixelsPerUnit, pixelsPerUnit});
  Color tint = color;
  tint.a *= alpha;
  SkeletonDrawer::Draw(*skeleton_, toScreen, tint);
}
