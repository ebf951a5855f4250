/*
 * Computes the pixels per canvas unit, either as a fixed factor or as a blend of the width and
 * height ratios.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

float CanvasScaler::MatchScale(Vec2 screen, Vec2 reference, float match) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1;
  const float m = std::clamp(match, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  // For 3840 x 1080 against 1920 x 1080 the logs are 1 and 0, so match 0.5 gives 2^0.5, about
  // 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * m);
}

float CanvasScaler::ScaleFactorFor(Vec2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  return MatchScale(screen, referenceResolution, matchWidthOrHeight);
}
