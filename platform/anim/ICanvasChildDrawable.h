#pragma once
// What an interface canvas needs from a child that draws itself (the skeleton shown in a
// canvas): the canvas calls DrawInCanvas in its own drawing order with the element's
// local-to-screen transform, and asks whether the element runs on unscaled time.
#include "platform/core/Affine2D.h"

class ICanvasChildDrawable {
 public:
  virtual ~ICanvasChildDrawable() = default;
  // `localToScreen` maps the element's own space (its transform's local units, y up) to
  // screen pixels (y down); `alpha` is the opacity of the canvas groups above it.
  virtual void DrawInCanvas(const Affine2D& localToScreen, float alpha) = 0;
  // Interface animations keep playing while the game's time scale is 0.
  virtual bool UsesUnscaledTime() const = 0;
};
