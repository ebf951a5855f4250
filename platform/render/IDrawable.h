#pragma once
// Anything drawn in the frame: world renderers (sprites, shapes, skeletons, particles) and
// canvases. All of them are sorted together: by sorting layer, then by order in layer, then
// by when they registered, and drawn back to front.
#include <string>

class IDrawable {
 public:
  virtual ~IDrawable() = default;
  virtual int SortingLayerValue() const = 0;  // SortingLayers::Value(name)
  virtual int SortingOrder() const = 0;
  // False skips the drawable this frame (inactive, disabled, fully transparent).
  virtual bool IsVisible() const = 0;
  // Draws through Graphics; the camera and target are set up.
  virtual void Draw() = 0;
};
