#pragma once
// A skeleton shown inside an interface canvas: the canvas draws it among its elements,
// and it plays on unscaled time so interface animations run while the game is paused.
// One skeleton unit covers `pixelsPerUnit` units of its rect transform.
#include "platform/anim/ICanvasChildDrawable.h"
#include "platform/anim/SkeletonComponent.h"
#include "platform/core/Color.h"

class SkeletonGraphic : public SkeletonComponent, public ICanvasChildDrawable {
 public:
  SkeletonGraphic() { unscaledTime = true; }
  SkeletonGraphic(const SkeletonGraphic& other) = default;

  float pixelsPerUnit = 100;
  Color color = Color::White();

  Affine2D SkeletonToWorld() const override;
  void DrawInCanvas(const Affine2D& localToScreen, float alpha) override;
  bool UsesUnscaledTime() const override { return unscaledTime; }
};
