#pragma once
// What a graphic needs to draw itself: where its own space lands on the screen and the
// opacity handed down by canvas groups.
#include <cmath>

#include "platform/core/Affine2D.h"

struct UiDrawContext {
  Affine2D localToScreen;
  float alpha = 1;
  // Screen pixels per unit of the element's space (text sizes, corner radii).
  float PixelScale() const { return std::sqrt(std::fabs(localToScreen.Determinant())); }
};
