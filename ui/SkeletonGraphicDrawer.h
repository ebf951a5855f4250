#pragma once
// Draws the canvas skeleton (SkeletonGraphic) of its object in the canvas's own order, as one
// of its graphics: the interface canvas draws graphics only, so a skeleton shown in a screen
// sits on an object with this next to it. It is never hit by the pointer.
#include "platform/ui/Graphic.h"

class SkeletonGraphicDrawer : public Graphic {
 public:
  SkeletonGraphicDrawer() { raycastTarget = false; }

  void DrawGraphic(const UiDrawContext& context) override;
  bool HitsLocalPoint(Vec2 /*local*/) const override { return false; }
};
