#pragma once
// The state handed down a canvas tree while it is walked: where the element's space lands on
// the screen, the opacity and input flags of the canvas groups above it, and the clip in force.
#include "platform/core/Affine2D.h"
#include "platform/ui/Rect.h"

struct CanvasNodeState {
  Affine2D localToScreen;
  float alpha = 1;
  bool blocksRaycasts = true;
  bool interactable = true;
  // The graphic takes part in hits but is not drawn (a mask that hides its own graphic).
  bool hidden = false;
  bool clipped = false;
  Rect clip;  // screen pixels: x, y is the top-left corner
};
