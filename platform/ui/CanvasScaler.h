#pragma once
// Sizes a root canvas for the screen. With ScaleWithScreenSize the canvas keeps a reference
// resolution (1920 x 1080 for this game) and scales by the screen's width (match 0), its
// height (match 1) or a blend of both in between; screens switch the match while open.
#include "platform/core/Component.h"
#include "platform/core/Vec2.h"

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1920, 1080};
  // 0 keeps the reference width across the screen, 1 the reference height.
  float matchWidthOrHeight = 0;
  // Canvas units to pixels in ConstantPixelSize mode.
  float scaleFactor = 1;

  // Canvas units to screen pixels for a screen of that size.
  float ScaleFactorFor(Vec2 screenSize) const;
  // The blend is logarithmic, so a screen twice as wide and half as high as the reference
  // scales by 1 at match 0.5.
  static float MatchScale(Vec2 screenSize, Vec2 reference, float match);

 protected:
  bool ReceivesFrameCallbacks() const override { return false; }
};
